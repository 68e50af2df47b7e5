#include "props/games/VZJHThumbCardView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/net/FakeLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "props/core/PropsOverlay.h"
#include "props/games/LuckyCard.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/UiTest.h"

namespace {

std::string picture(const std::shared_ptr<ui::Button>& card) {
    auto image = card->backgroundImage(ui::kControlStateNormal);
    return image ? image->name() : "";
}

// The card-flip game on the key window, on virtual time; flop requests wait.
class VZJHThumbCardViewTest : public testsupport::MallPageTest {
protected:
    void TearDown() override {
        for (const auto& game : onWindow<VZJHThumbCardView>()) game->removeFromSuperview();
        for (const auto& pop : onWindow<VZTurnTableGiftView>()) pop->removeFromSuperview();
        MallPageTest::TearDown();
    }
    std::shared_ptr<VZJHThumbCardView> showGame(int type) {
        auto game = std::make_shared<VZJHThumbCardView>();
        game->setUserInfo(role());
        game->setViewModel(std::make_shared<VZJHPropsGiftsViewModel>());
        game->startWithType(type);
        game->setFlopBlock([this] { ++flops; });
        game->show();
        return game;
    }
    std::string remarksOf(size_t flop) {
        size_t seen = 0;
        for (const auto& request : loader().requests()) {
            if (request.url.find("/getprop/luckflop") == std::string::npos) continue;
            if (seen++ == flop) return base::describeKey(testsupport::decodedForm(request), "remarks");
        }
        return "";
    }
    int flops = 0;
};

// The intro, the shuffle and the cards turning on follow the timeline; one tap is
// one request, and the cards take no tap until its answer; a right guess shows its
// prizes 3 s after the answer and may go on, and the next guess spends one more.
TEST_F(VZJHThumbCardViewTest, OneTapOneRequestAndARightGuessGoesOn) {
    auto game = showGame(1);
    EXPECT_EQ(picture(game->cardLeft()), "VADUVIVO.bundle/gifts/card_baijin_backbg");
    advance(0.5);
    EXPECT_EQ(picture(game->cardLeft()), "VADUVIVO.bundle/gifts/card_baijin_emptybg");
    EXPECT_EQ(picture(game->cardRight()), "VADUVIVO.bundle/gifts/card_baijin");
    EXPECT_TRUE(game->cardLeft()->layer().animationForKey("oglFileAnimation"));
    advance(0.5);
    EXPECT_EQ(picture(game->cardRight()), "VADUVIVO.bundle/gifts/card_baijin_backbg");
    advance(0.5);
    EXPECT_TRUE(game->cardLeft()->layer().animationForKey("positionAnimation")) << "the shuffle runs";
    EXPECT_FALSE(game->cardLeft()->isUserInteractionEnabled());
    advance(2.5);
    ASSERT_TRUE(game->cardLeft()->isUserInteractionEnabled()) << "on 4 s after show";

    testsupport::tap(game->cardLeft());
    testsupport::tap(game->cardRight());
    testsupport::tap(game->cardLeft());
    drain();
    ASSERT_EQ(sent("/getprop/luckflop"), 1u);
    ASSERT_EQ(onWindow<VZJHThumbCardView>().size(), 1u) << "a tap on a waiting card does not close the game";
    EXPECT_EQ(remarksOf(0), "1");
    EXPECT_EQ(game->chooseButton(), game->cardLeft());
    ASSERT_TRUE(answer("/getprop/luckflop", prizeReply({3, 4})));
    EXPECT_EQ(flops, 1);
    testsupport::tap(game->cardRight());
    EXPECT_EQ(sent("/getprop/luckflop"), 1u) << "nor after the answer, before the result";
    EXPECT_EQ(picture(game->cardLeft()), "VADUVIVO.bundle/gifts/card_baijin");
    advance(1.5);
    EXPECT_FALSE(game->resultImage()->isHidden());
    EXPECT_EQ(game->resultImage()->image()->name(), "VADUVIVO.bundle/gifts/card_guesscorrect");
    EXPECT_EQ(game->restartButton()->title(ui::kControlStateNormal), "继续翻牌");
    EXPECT_TRUE(onWindow<VZTurnTableGiftView>().empty());
    advance(1.5);
    ASSERT_EQ(onWindow<VZTurnTableGiftView>().size(), 1u);
    EXPECT_EQ(onWindow<VZTurnTableGiftView>()[0]->dataArrM().size(), 2u);
    EXPECT_EQ(onWindow<VZTurnTableGiftView>()[0]->type(), VZTurnTableGiftView::kCardFlipType);
    onWindow<VZTurnTableGiftView>()[0]->dissmiss();
    drain();

    testsupport::tap(game->restartButton());
    drain();
    EXPECT_EQ(picture(game->cardLeft()), "VADUVIVO.bundle/gifts/card_baijin_backbg");
    EXPECT_TRUE(game->restartButton()->isHidden());
    advance(3.5);
    ASSERT_TRUE(game->cardRight()->isUserInteractionEnabled());
    testsupport::tap(game->cardRight());
    EXPECT_EQ(sent("/getprop/luckflop"), 2u) << "the second guess spends the second token";
}

// A wrong guess (any code but 200) shows the empty face and ends the game, and no
// prizes even when its reply carries a list; a guess lost in transport turns no
// card, says so and reloads the page (the server may have spent the token), and
// the player may guess again.
TEST_F(VZJHThumbCardViewTest, AWrongGuessEndsTheGameAndAFailureLetsThePlayerTryAgain) {
    auto game = showGame(0);
    advance(4);
    watch(propsMessageOverlay());
    testsupport::tap(game->cardRight());
    EXPECT_EQ(remarksOf(0), "2");
    ASSERT_TRUE(fail("/getprop/luckflop", net::UrlError::kTimedOut));
    drain();
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"网络请求超时，请稍后重试！"});
    EXPECT_EQ(flops, 1) << "the page reloads";
    EXPECT_EQ(picture(game->cardRight()), "VADUVIVO.bundle/gifts/card_zhizun_backbg");
    ASSERT_TRUE(game->cardRight()->isUserInteractionEnabled());
    EXPECT_TRUE(game->resultImage()->isHidden());

    testsupport::tap(game->cardRight());
    base::Value wrong = prizeReply({1, 2});
    wrong["code"] = 400;
    wrong["msg"] = "令牌不足";
    ASSERT_TRUE(answer("/getprop/luckflop", wrong));
    EXPECT_EQ(flops, 2);
    EXPECT_EQ(picture(game->cardRight()), "VADUVIVO.bundle/gifts/card_zhizun_emptybg");
    advance(1.5);
    EXPECT_EQ(game->resultImage()->image()->name(), "VADUVIVO.bundle/gifts/card_guesserror");
    EXPECT_EQ(game->restartButton()->title(ui::kControlStateNormal), "重新开始");
    EXPECT_FALSE(game->cardRight()->isUserInteractionEnabled());
    advance(3);
    EXPECT_TRUE(onWindow<VZTurnTableGiftView>().empty());
    testsupport::tap(game->restartButton());
    drain();
    EXPECT_TRUE(onWindow<VZJHThumbCardView>().empty());
}

// A right guess's prizes still show after the player closed the game, but not after
// the props screen the game was shown over closed (its close button or a logout).
TEST_F(VZJHThumbCardViewTest, PrizesDueAfterTheScreenClosedAreNotShown) {
    for (const bool screenCloses : {false, true}) {
        auto screen = PropsScreenContainer::make("1", true);
        window_->addSubview(screen);
        auto game = showGame(1);
        advance(4);
        testsupport::tap(game->cardLeft());
        ASSERT_TRUE(answer("/getprop/luckflop", prizeReply({3})));
        if (screenCloses) {
            screen->dissmiss();
        } else {
            game->dissmiss();
        }
        drain();
        EXPECT_TRUE(onWindow<VZJHThumbCardView>().empty()) << screenCloses;
        advance(3);
        EXPECT_EQ(onWindow<VZTurnTableGiftView>().size(), screenCloses ? 0u : 1u) << screenCloses;
        for (const auto& pop : onWindow<VZTurnTableGiftView>()) pop->removeFromSuperview();
        screen->removeFromSuperview();
    }
}

// A guess answered after a logout, right, wrong or lost, shows nothing (no text,
// no prizes) and leaves the page as it is.
TEST_F(VZJHThumbCardViewTest, AGuessAnsweredAfterALogoutShowsNothing) {
    kind_ = PropsContentPane::Kind::Gifts;
    open<VZJHLuckyCardCell>("19", true);
    std::shared_ptr<VZJHThumbCardView> game;
    expectNothingAfterALogout("/getprop/luckflop", prizeReply({3}), [&] {
        // A new game each time: a wrong guess ends one.
        if (game) game->removeFromSuperview();
        game = showGame(1);
        game->setFlopBlock([this] { events_.emplace_back(PropsEventReload, "19"); });
        advance(4);
        testsupport::tap(game->cardLeft());
        drain();
    });
}

// A tap on a card that is still off closes the game; the cards turn over from the
// right unless the configuration says "1".
TEST_F(VZJHThumbCardViewTest, AnEarlyTapClosesAndCardsTurnFromTheRight) {
    auto game = showGame(1);
    advance(0.6);
    const auto* turn = game->cardLeft()->layer().animationForKey("oglFileAnimation");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->keyPath, ui::LayerAnimation::kTransitionKeyPath);
    EXPECT_EQ(turn->toValue, ui::LayerAnimation::kTransitionFromRight);
    EXPECT_DOUBLE_EQ(turn->duration, 0.25);
    testsupport::tap(game->cardLeft());
    drain();
    EXPECT_TRUE(onWindow<VZJHThumbCardView>().empty());
    EXPECT_EQ(sent("/getprop/luckflop"), 0u);
}

}  // namespace

/*
 * Plays two mini-game pages from the opened screen through their pop-ups to the end of a game,
 * once in each orientation, and takes screenshots on the way. The games wait for server replies,
 * which answerLast() supplies, and move on a clock that only advance() pushes on. Each test is
 * therefore one chain: a changed delay shifts every later picture and may make a tap come before
 * the game accepts it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHCountdown.h"
#include "props/games/InfiniteRecharge.h"
#include "props/games/LuckyCard.h"
#include "props/games/VZJHBuyLuckFlopView.h"
#include "props/games/VZJHInfiniteRechargePopView.h"
#include "props/games/VZJHInfiniteSuccessView.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/support/UiTest.h"

namespace {

// The mini-game pages in their screens with the devserver's sample data, their
// games and pop-ups, painted in both orientations, mid-animation where they move.
class GamePagesGuiTest : public testsupport::PropsScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsScreenTest::SetUp();
        copyPropsImages();
        // The turn comes before a test opens its screen, so the page is built as the portrait cell
        // that withPage() expects.
        if (!landscape()) turnToPortrait();
    }
    void TearDown() override {
        // The countdown is a shared instance that outlives the page, so a timer left by a test
        // that stopped half way would run on into the next one.
        VZJHCountdown::shareInstance().cancelTimer("InfiniteRecharge");
        PropsScreenTest::TearDown();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    // Answers the newest request to the path with the reply.
    bool answerLast(const std::string& path, const base::Value& reply) {
        const auto& requests = loader().requests();
        // Counts down without wrapping the unsigned index: three requests are visited as 2, 1, 0,
        // and an empty list skips the loop.
        for (size_t i = requests.size(); i-- > 0;) {
            if (requests[i].url.find(path) == std::string::npos) continue;
            net::Response response;
            response.status = 200;
            response.body = base::Json::writeCompact(reply);
            // Ends the search at the newest match whatever respond() says, so an older request to
            // the same path is not answered by mistake. Draining first means that the page has
            // handled the reply when the caller goes on.
            const bool answered = loader().respond(i, response);
            drain();
            return answered;
        }
        return false;
    }
    template <typename Landscape, typename Portrait, typename F>
    void withPage(PropsMenuScreen& screen, F f) {
        auto cell = screen.pane().tableView()->cellForRowAtIndexPath({0, 0});
        // The cell's class proves that the screen chose the right orientation. If the cast fails,
        // f is skipped but the calling test continues.
        if (landscape()) {
            auto page = std::dynamic_pointer_cast<Landscape>(cell);
            ASSERT_TRUE(page);
            f(*page);
        } else {
            auto page = std::dynamic_pointer_cast<Portrait>(cell);
            ASSERT_TRUE(page);
            f(*page);
        }
    }
};

TEST_P(GamePagesGuiTest, TheLuckyCardPageItsGameAndItsShop) {
    auto screen = open("1", landscape(), 1);
    drain();
    // Makes sure that the opened tab is the lucky card menu before its cell is cast; a different
    // menu order in the sample data stops the test here.
    ASSERT_EQ(shownMenu(*screen).substr(0, 2), "19");
    withPage<VZJHLuckyCardCell, VZJHPorLuckyCardCell>(*screen, [&](auto& page) {
        EXPECT_TRUE(page.baijinButton()->isSelected());
        advance(1);
        testsupport::screenshot(name("props_page_lucky_card"));
        testsupport::tap(page.buyButton());
        ASSERT_EQ(onWindow<VZJHBuyLuckFlopView>().size(), 1u);
        advance(1);
        testsupport::screenshot(name("props_page_lucky_card_shop"));
        // The shop has to be gone before the start button is tapped, as it lies over the page.
        testsupport::tap(onWindow<VZJHBuyLuckFlopView>()[0]->closeBtn());
        drain();
        testsupport::tap(page.startBtn());
    });
    ASSERT_EQ(onWindow<VZJHThumbCardView>().size(), 1u);
    auto game = onWindow<VZJHThumbCardView>()[0];
    advance(0.6);  // the intro's flip, half way
    testsupport::screenshot(name("props_game_card_flip_turning"));
    advance(1.05);  // the shuffle, under way
    testsupport::screenshot(name("props_game_card_flip_shuffling"));
    // 0.6 + 1.05 + 2.5 puts the tap 4.15 s after the start, when the cards take a guess. An
    // earlier tap that sends nothing would make answerLast() return false.
    advance(2.5);
    testsupport::tap(game->cardLeft());
    ASSERT_TRUE(answerLast("/getprop/luckflop", {{"code", 200},
                                                 {"msg", "恭喜猜中"},
                                                 {"data", {{"list", base::Value::array({{{"name", "金币"},
                                                                                          {"amount", 10}}})}}}}));
    advance(1.6);
    testsupport::screenshot(name("props_game_card_flip_right"));
    // The prize view is expected 3.1 s after the reply, once the picture of the right guess has
    // been taken at 1.6 s.
    advance(1.5);
    ASSERT_EQ(onWindow<VZTurnTableGiftView>().size(), 1u);
    // Closes from the top down: the prize view, then the game below it, then the screen.
    onWindow<VZTurnTableGiftView>()[0]->dissmiss();
    game->dissmiss();
    testsupport::tap(screen->closeBtn());
    drain();
}

TEST_P(GamePagesGuiTest, TheInfiniteRechargePageItsGameAndItsPopUps) {
    auto screen = open("3", landscape(), 4);
    drain();
    ASSERT_EQ(shownMenu(*screen).substr(0, 2), "20");
    withPage<VZJHInfiniteRechargeCell, VZJHPorInfiniteRechargeCell>(*screen, [&](auto& page) {
        ASSERT_TRUE(page.tapTarget());
        advance(1);
        testsupport::screenshot(name("props_page_infinite_recharge"));
        testsupport::tap(page.buyButton());
        ASSERT_EQ(onWindow<VZJHInfiniteRechargePopView>().size(), 1u);
        // No time passes between opening the pop-up and the picture, so the table is made to lay
        // out its rows now.
        onWindow<VZJHInfiniteRechargePopView>()[0]->tableView()->layoutIfNeeded();
        testsupport::screenshot(name("props_infinite_chances"));
        onWindow<VZJHInfiniteRechargePopView>()[0]->dissmiss();
        drain();
        testsupport::tap(page.tapTarget());
        ASSERT_EQ(onWindow<VZJHPopTipsView>().size(), 1u);
        testsupport::screenshot(name("props_infinite_confirm"));
        // Confirming sends the start request; the countdown begins with its reply, not with this
        // click.
        onWindow<VZJHPopTipsView>()[0]->sureBtnClick();
        drain();
        ASSERT_TRUE(answerLast("/infinitebrush/start", {{"code", 200}, {"msg", "ok"}}));
        advance(2);
        testsupport::screenshot(name("props_infinite_count_down"));
        // Six seconds after the reply the countdown is over and taps count; the twelve below must
        // all be in process().
        advance(4);
        for (int i = 0; i < 12; ++i) testsupport::tap(page.tapTarget());
        advance(0.31);  // the rain, half way down
        EXPECT_EQ(page.process(), 12);
        testsupport::screenshot(name("props_infinite_coin_rain"));
        // Lets the playing time run out, upon which the page sends the end request by itself;
        // answerLast() fails if it has not.
        advance(5);
        ASSERT_TRUE(answerLast("/infinitebrush/end", {{"code", 200}, {"msg", "2"}}));
        ASSERT_EQ(onWindow<VZJHInfiniteSuccessView>().size(), 1u);
        testsupport::screenshot(name("props_infinite_win"));
        testsupport::tap(onWindow<VZJHInfiniteSuccessView>()[0]->sureBtn());
        drain();
        EXPECT_EQ(page.step(), 1);
    });
    testsupport::tap(screen->closeBtn());
    drain();
}

// Bool() gives false and then true, so portrait runs first. The test names carry just an index;
// the orientation shows in the screenshot names.
INSTANTIATE_TEST_SUITE_P(Orientations, GamePagesGuiTest, ::testing::Bool());

}  // namespace

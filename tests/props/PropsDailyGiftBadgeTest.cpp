#include "props/screens/PropsDailyGiftBadge.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHProgressView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/VZCommonGiftView.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

const base::Value kGranted = {{"code", 200}, {"data", {{"list", base::Value::array({{{"name", "元宝"}, {"amount", 1}}})}}}};

class PropsDailyGiftBadgeTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        makePage();
    }
    // A page with the badge under a view added after it, as the pages' lists are.
    void makePage() {
        if (page_) page_->removeFromSuperview();
        badge_ = std::make_shared<ui::Button>();
        page_ = std::make_shared<PropsPageCell>();
        page_->setFrame({0, 0, 545, 367});
        page_->setUserInfo(role());
        page_->setEventHandlerBlock([this](long code, const std::any&) { events_.push_back(code); });
        window_->addSubview(page_);
        page_->contentView()->addSubview(badge_);
        page_->contentView()->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, 545, 367}));
    }
    bool inFront() const { return page_->contentView()->subviews().back() == badge_; }

    std::shared_ptr<PropsPageCell> page_;
    std::shared_ptr<ui::Button> badge_;
    std::vector<long> events_;
};

// The unclaimed badge stays where the page put it in landscape, below what the page
// added later; the claimed one, and either one in portrait, comes to the front.
TEST_F(PropsDailyGiftBadgeTest, OnlyTheLandscapeUnclaimedLookStaysBehind) {
    struct Case {
        bool landscape;
        int64_t dayGiftGet;
        bool front;
    };
    const Case cases[] = {{true, 0, false}, {true, 1, true}, {false, 0, true}, {false, 1, true}};
    for (const Case& c : cases) {
        makePage();
        PropsDailyGiftBadge::bindLater(badge_, c.dayGiftGet, c.landscape);
        drain();
        EXPECT_EQ(inFront(), c.front) << (c.landscape ? "landscape " : "portrait ") << c.dayGiftGet;
        EXPECT_TRUE(near(badge_->frame(), PropsDailyGiftBadge::frameOf(c.dayGiftGet != 0, c.landscape)));
        EXPECT_EQ(badge_->isUserInteractionEnabled(), c.dayGiftGet == 0);
    }
}

// A claim that fails says so and reloads the menu (the server may have granted the
// gift); one tap sends one request, also when another request's end has taken the
// loading cover away meanwhile.
TEST_F(PropsDailyGiftBadgeTest, AClaimThatFailsSaysSoAndReloadsOncePerTap) {
    PropsDailyGiftBadge::bindLater(badge_, 0, true);
    drain();
    watch(propsMessageOverlay());
    PropsDailyGiftBadge::claim(page_, badge_, "7", true);
    VZJHProgressView::dissmiss();
    drain();
    PropsDailyGiftBadge::claim(page_, badge_, "7", true);
    EXPECT_EQ(requestsTo("/getprop/daymenu").size(), 1u);
    loader().timeOut();
    drain();
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"网络请求超时，请稍后重试！"});
    EXPECT_EQ(events_, std::vector<long>{PropsEventReload});
    EXPECT_TRUE(badge_->isUserInteractionEnabled()) << "still unclaimed";
    PropsDailyGiftBadge::claim(page_, badge_, "7", true);
    EXPECT_EQ(requestsTo("/getprop/daymenu").size(), 2u) << "the badge takes taps again";
    loader().respondJson(kGranted);
    drain();
    EXPECT_EQ(onWindow<VZCommonGiftView>().size(), 1u);
    EXPECT_FALSE(badge_->isUserInteractionEnabled());
}

// The screen closed while the claim ran: no reward pop-up over the game.
TEST_F(PropsDailyGiftBadgeTest, AClaimAnsweredAfterItsPageWentShowsNothing) {
    PropsDailyGiftBadge::claim(page_, badge_, "7", true);
    page_->removeFromSuperview();
    page_.reset();
    loader().respondJson(kGranted);
    drain();
    EXPECT_TRUE(onWindow<VZCommonGiftView>().empty());
    EXPECT_TRUE(events_.empty());
}

}  // namespace

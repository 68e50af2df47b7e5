#include "props/screens/PropsDailyGiftBadge.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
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

// The gift pages' unclaimed badge stays where the page put it in landscape, below
// what the page added later; their claimed one, and either one in portrait, comes
// to the front. The mall pages' badge comes to the front only when claimed. Each
// look has its own pictures and frames.
TEST_F(PropsDailyGiftBadgeTest, OnlyTheLandscapeUnclaimedLookStaysBehind) {
    using Badge = PropsDailyGiftBadge;
    struct Case {
        const Badge::Look* look;
        bool landscape;
        int64_t dayGiftGet;
        bool front;
        const char* image;
    };
    const Case cases[] = {
        {&Badge::kGiftPages, true, 0, false, Badge::kUnclaimedImage},
        {&Badge::kGiftPages, true, 1, true, Badge::kClaimedImage},
        {&Badge::kGiftPages, false, 0, true, Badge::kUnclaimedImage},
        {&Badge::kGiftPages, false, 1, true, Badge::kClaimedImage},
        {&Badge::kMallPages, true, 0, false, Badge::kMallUnclaimedImage},
        {&Badge::kMallPages, true, 1, true, Badge::kClaimedImage},
        {&Badge::kMallPages, false, 0, false, Badge::kMallUnclaimedImage},
        {&Badge::kMallPages, false, 1, true, Badge::kClaimedImage},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.look == &Badge::kGiftPages ? "gift " : "mall ") +
                                 (c.landscape ? "landscape " : "portrait ") + std::to_string(c.dayGiftGet);
        makePage();
        Badge::bindLater(badge_, c.dayGiftGet, c.landscape, *c.look);
        drain();
        EXPECT_EQ(inFront(), c.front) << what;
        EXPECT_TRUE(near(badge_->frame(), Badge::frameOf(c.dayGiftGet != 0, c.landscape, *c.look))) << what;
        EXPECT_EQ(badge_->isUserInteractionEnabled(), c.dayGiftGet == 0) << what;
        EXPECT_EQ(badge_->backgroundImage(ui::kControlStateNormal)->name(), c.image) << what;
    }
    EXPECT_TRUE(near(Badge::frameOf(false, true, Badge::kMallPages), ui::DesignScale::L({456, 305, 52, 55})));
    EXPECT_TRUE(near(Badge::frameOf(true, false, Badge::kMallPages), ui::DesignScale::P({307, 390, 68, 55})));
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

// A claim answered after a logout, granted, refused or lost, shows nothing and
// asks for nothing: the answer reaches no block (the props client drops it).
TEST_F(PropsDailyGiftBadgeTest, AClaimAnsweredAfterALogoutShowsNothing) {
    struct Case {
        const char* what;
        base::Value reply;  // null: lost in transport
    };
    const Case cases[] = {{"granted", kGranted}, {"refused", {{"code", 500}, {"msg", "已领取"}}}, {"lost", nullptr}};
    for (const Case& c : cases) {
        PropsDailyGiftBadge::bindLater(badge_, 0, true);
        drain();
        PropsDailyGiftBadge::claim(page_, badge_, "7", true);
        page_->removeFromSuperview();
        propsEntry().logout();
        watch(propsMessageOverlay());
        if (c.reply.is_null()) {
            ASSERT_TRUE(loader().timeOut()) << c.what;
        } else {
            ASSERT_TRUE(loader().respondJson(c.reply)) << c.what;
        }
        drain();
        EXPECT_TRUE(onWindow<VZCommonGiftView>().empty()) << c.what;
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << c.what;
        EXPECT_TRUE(events_.empty()) << c.what;
        // Not even the badge is freed: it went with the screen the logout closed.
        EXPECT_FALSE(badge_->isEnabled() && badge_->isUserInteractionEnabled()) << c.what;
        makePage();
    }
}

}  // namespace

/*
 * Checks the welfare tab of the account centre: a control of four segments above a paged scroll
 * view with one child controller per segment. A tap or a swipe moves the scroll view, and the page
 * that comes to rest in view is built and sends its request at that moment. The tests therefore
 * follow three things together: the selected segment, which child views are loaded, and how many
 * requests went to each path. Time moves by hand through advance and drain, so the state before
 * and after an animation can be told apart.
 */
#include "channel/accountcentre/JVSuWelfareVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVActivityVC.h"
#include "channel/accountcentre/JVGiftVC.h"
#include "channel/accountcentre/JVServerVC.h"
#include "channel/accountcentre/JVWelfareVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/HVJHelperBtn.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "tests/channel/support/ChannelWelfareTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVSuWelfareVCTest : public testsupport::ChannelWelfareTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests use welfare without
    // checking it for null.
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        openWelfare();
        ASSERT_TRUE(welfare);
    }
    // Segments carry consecutive tags, so segment(2) looks up kFirstSegmentTag + 2. The result is
    // null when no button has that tag.
    std::shared_ptr<ui::Button> segment(int index) const {
        return std::dynamic_pointer_cast<ui::Button>(welfare->topView()->viewWithTag(JVSuWelfareVC::kFirstSegmentTag + index));
    }
    bool built(size_t index) const { return welfare->childViewControllers().at(index)->isViewLoaded(); }
    // The count includes earlier requests, so a value that stays at 1 after a second visit means
    // that nothing was fetched again.
    size_t requests(const char* path) { return requestsTo(path).size(); }
};

TEST_F(JVSuWelfareVCTest, FourSegmentsOverFourPagesOnlyTheFirstBuiltAtFirst) {
    EXPECT_EQ(welfare->navigationItem()->title(), "福利");
    ASSERT_EQ(welfare->childViewControllers().size(), 4u);
    EXPECT_TRUE(page<JVWelfareVC>(0));
    EXPECT_TRUE(page<JVActivityVC>(1));
    EXPECT_TRUE(page<JVGiftVC>(2));
    EXPECT_TRUE(page<JVServerVC>(3));
    const char* titles[] = {"福利", "活动", "礼包", "开服"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(segment(i));
        EXPECT_EQ(segment(i)->title(ui::kControlStateNormal), titles[i]);
        EXPECT_EQ(segment(i)->isSelected(), i == 0);
    }
    EXPECT_EQ(welfare->nowBtn.lock(), segment(0));
    EXPECT_TRUE(built(0));
    EXPECT_FALSE(built(1) || built(2) || built(3)) << "pages are built the first time they come into view";
    EXPECT_EQ(requests(ChannelPaths::kSdkdetailFuli), 1u);
    EXPECT_EQ(requests(ChannelPaths::kSdkdetailGameActivity) + requests(ChannelPaths::kSdkdetail1Card) +
                  requests(ChannelPaths::kServerLists2),
              0u);
}

TEST_F(JVSuWelfareVCTest, TheSegmentControlAndThePagesFillTheScreenBetweenTheBars) {
    const ui::Rect view = welfare->view()->bounds();
    const ui::Rect top = welfare->topView()->frame();
    EXPECT_DOUBLE_EQ(top.y(), JVSuWelfareVC::kTopGap);
    EXPECT_DOUBLE_EQ(top.x(), 32);
    EXPECT_DOUBLE_EQ(top.width(), view.width() - 64);
    EXPECT_DOUBLE_EQ(top.height(), 36);
    // Four segments share the width equally: in a view 320 wide the control is 256 wide, a segment
    // is 64 and the last one starts at 192.
    EXPECT_DOUBLE_EQ(segment(3)->frame().x(), 3 * top.width() / 4);
    const auto& pages = welfare->scrollView();
    EXPECT_DOUBLE_EQ(pages->y(), top.maxY() + 21);
    EXPECT_DOUBLE_EQ(pages->frame().maxY(), view.maxY()) << "the tab bar lies below the screen's view";
    EXPECT_DOUBLE_EQ(pages->contentSize().width, 4 * view.width());
    EXPECT_TRUE(pages->isPagingEnabled());
    EXPECT_FALSE(pages->bounces());
    // Below the navigation bar and above the tab bar of the centre.
    const ui::Rect inWindow = welfare->view()->convertRectToView(welfare->view()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(inWindow.y(), 44);
    EXPECT_DOUBLE_EQ(inWindow.maxY(), centre->tabBar()->frame().y());
}

TEST_F(JVSuWelfareVCTest, ASegmentScrollsWithAnimationAndItsPageLoadsWhenTheAnimationEnds) {
    testsupport::tap(segment(2));
    EXPECT_TRUE(segment(2)->isSelected());
    EXPECT_FALSE(segment(0)->isSelected());
    EXPECT_EQ(welfare->nowBtn.lock(), segment(2));
    // The offset already reports its target while the animation runs, so it cannot serve as the
    // sign that the page has arrived.
    EXPECT_DOUBLE_EQ(welfare->scrollView()->contentOffset().x, 2 * welfare->scrollView()->width());
    EXPECT_FALSE(built(2)) << "not before the animation ends";
    EXPECT_EQ(requests(ChannelPaths::kSdkdetail1Card), 0u);
    advance(1);
    EXPECT_TRUE(built(2));
    EXPECT_EQ(requests(ChannelPaths::kSdkdetail1Card), 1u);
    EXPECT_DOUBLE_EQ(page<JVGiftVC>(2)->view()->x(), 2 * welfare->scrollView()->width());
    EXPECT_FALSE(built(1)) << "a page scrolled over is not built";

    testsupport::tap(segment(2));
    advance(1);
    EXPECT_EQ(requests(ChannelPaths::kSdkdetail1Card), 1u) << "the selected segment takes no tap";
}

TEST_F(JVSuWelfareVCTest, ASwipeSelectsTheSegmentOfItsPageAndAPageSeenBeforeIsNotBuiltAgain) {
    auto pages = welfare->scrollView();
    // A drag of 0.6 of the width passes the halfway point, so paging settles on page 1 instead of
    // falling back to page 0.
    pages->swipe(-pages->width() * 0.6, 0);
    advance(1);
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, pages->width());
    EXPECT_TRUE(built(1));
    EXPECT_TRUE(segment(1)->isSelected());
    EXPECT_FALSE(segment(0)->isSelected());
    EXPECT_EQ(requests(ChannelPaths::kSdkdetailGameActivity), 1u);

    pages->swipe(pages->width() * 0.6, 0);
    advance(1);
    EXPECT_TRUE(segment(0)->isSelected());
    showSegment(1);
    EXPECT_EQ(requests(ChannelPaths::kSdkdetailGameActivity), 1u);
    EXPECT_EQ(requests(ChannelPaths::kSdkdetailFuli), 1u);
}

TEST_F(JVSuWelfareVCTest, TheBackButtonClosesTheCentreAndShowsTheButtonUnlessThePlayerHidIt) {
    auto button = HVJHelperBtn::shared();
    auto backItem = welfare->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(backItem);
    EXPECT_EQ(backItem->customView(), welfare->backBtn());
    // The first pass closes the centre that SetUp opened, so the second has to open it again.
    // Hiding the button before the tap means that a button visible afterwards was shown by the
    // closing itself.
    for (bool hidden : {false, true}) {
        if (hidden) openWelfare();
        HVJHelperBtn::hide();
        state().setIsHideSuspend(hidden);
        testsupport::tap(welfare->backBtn());
        advance(1);
        EXPECT_FALSE(shownCentre());
        EXPECT_EQ(button->isHidden(), hidden);
    }
}

TEST_F(JVSuWelfareVCTest, TheRebateButtonMovesTheCentreToCustomerServiceAndTheTabKeepsItsState) {
    // Visiting the last segment first gives the tab a second built page, whose loss or reload
    // would show after the return from customer service.
    showSegment(3);
    showSegment(0);
    testsupport::tap(page<JVWelfareVC>(0)->fanliBtn);
    drain();
    EXPECT_EQ(centre->selectedIndex(), 4u);
    centre->setSelectedIndex(1);
    drain();
    EXPECT_EQ(welfare->nowBtn.lock(), segment(0));
    EXPECT_TRUE(built(3));
    EXPECT_EQ(requests(ChannelPaths::kSdkdetailFuli), 1u);
    EXPECT_EQ(requests(ChannelPaths::kServerLists2), 1u);
}

}  // namespace

/*
 * Checks the strategy tab of the account centre: a bar of two segments above a paged scroll view,
 * where segment and page have to stay in step. A tap scrolls to the page and a swipe selects the
 * segment, and in both cases the second page is built when it is first reached. The fixture opens
 * the centre but leaves the tab unselected, so a test calls showTab() before it touches tab,
 * segment() or loaded(). The last two tests cover the way out, where the back button closes the
 * centre and the player's stored choice decides about the floating button.
 */
#include "channel/accountcentre/JVSuStrategyVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVPingVC.h"
#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/HVJHelperBtn.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVSuStrategyVCTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        openCentre();
    }
    // Selects the strategy tab of the open centre.
    void showTab() {
        // The strategy tab is the fourth, index 3, and its screen is the first one in that tab's
        // navigation controller. The layout pass gives the views their frames before a test
        // measures them.
        centre->setSelectedIndex(3);
        drain();
        gameWindow->layoutIfNeeded();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers()[3]);
        tab = std::dynamic_pointer_cast<JVSuStrategyVC>(navigation->viewControllers().front());
        // A failed ASSERT returns from this helper alone; the calling test would go on with a null
        // tab.
        ASSERT_TRUE(tab);
    }
    std::shared_ptr<ui::Button> segment(int index) {
        // Segments are found by consecutive tags, index 0 for the articles and 1 for the comments.
        // The result is null if no button carries the tag.
        return std::dynamic_pointer_cast<ui::Button>(tab->topView()->viewWithTag(JVSuStrategyVC::kFirstSegmentTag + index));
    }
    bool loaded(size_t page) const { return tab->childViewControllers()[page]->isViewLoaded(); }

    std::shared_ptr<JVSuStrategyVC> tab;
};

TEST_F(JVSuStrategyVCTest, TwoSegmentsOverTwoPagesTheArticlesLoadedFirst) {
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkdetailGonglue).empty()) << "nothing is asked before the tab shows";
    showTab();
    EXPECT_EQ(tab->navigationItem()->title(), "攻略");
    ASSERT_EQ(tab->childViewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<JVStrategyVC>(tab->childViewControllers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<JVPingVC>(tab->childViewControllers()[1]));
    const double width = tab->view()->bounds().width();
    // The bar is centred: for a view 390 wide its left edge is (390 - 240) / 2 = 75.
    EXPECT_EQ(tab->topView()->frame(), (ui::Rect{(width - 240) / 2, 21, 240, 36}));
    EXPECT_EQ(segment(0)->title(ui::kControlStateNormal), "攻略");
    EXPECT_EQ(segment(1)->title(ui::kControlStateNormal), "评论");
    EXPECT_EQ(segment(1)->frame(), (ui::Rect{120, 0, 120, 36}));
    EXPECT_TRUE(segment(0)->isSelected());
    EXPECT_EQ(tab->nowBtn.lock(), segment(0));
    // The pages start below the bar with the same gap of 21 under it as above it, at 78, and reach
    // down to the bottom of the view.
    EXPECT_DOUBLE_EQ(tab->scrollView()->y(), 21 + 36 + 21);
    EXPECT_DOUBLE_EQ(tab->scrollView()->bottom(), tab->view()->bounds().height());
    EXPECT_DOUBLE_EQ(tab->scrollView()->contentSize().width, 2 * width);
    EXPECT_TRUE(loaded(0));
    EXPECT_FALSE(loaded(1));
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailGonglue).size(), 1u);
}

TEST_F(JVSuStrategyVCTest, ATapOnASegmentLoadsItsPageWhenTheScrollEnds) {
    showTab();
    testsupport::tap(segment(1));
    EXPECT_TRUE(segment(1)->isSelected());
    EXPECT_FALSE(segment(0)->isSelected());
    EXPECT_FALSE(loaded(1)) << "not before the scroll has ended";
    advance(1);
    EXPECT_TRUE(loaded(1));
    EXPECT_DOUBLE_EQ(tab->childViewControllers()[1]->view()->x(), tab->scrollView()->width());
    EXPECT_DOUBLE_EQ(tab->scrollView()->contentOffset().x, tab->scrollView()->width());

    const auto before = tab->scrollView()->contentOffset();
    testsupport::tap(segment(1));
    advance(1);
    EXPECT_EQ(tab->scrollView()->contentOffset(), before) << "the selected segment takes no tap";
    testsupport::tap(segment(0));
    advance(1);
    EXPECT_DOUBLE_EQ(tab->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailGonglue).size(), 1u) << "a page seen before is not built again";
}

TEST_F(JVSuStrategyVCTest, ASwipeSelectsTheSegmentOfThePageInView) {
    showTab();
    // A negative distance moves towards the second page. With 0.8 of the width covered, the scroll
    // view is expected to settle there and not spring back.
    tab->scrollView()->swipe(-tab->scrollView()->width() * 0.8, 0);
    advance(1);
    EXPECT_TRUE(loaded(1));
    EXPECT_TRUE(segment(1)->isSelected());
    EXPECT_EQ(tab->nowBtn.lock(), segment(1));
    tab->scrollView()->swipe(tab->scrollView()->width() * 0.8, 0);
    advance(1);
    EXPECT_TRUE(segment(0)->isSelected());
}

TEST_F(JVSuStrategyVCTest, TheBackButtonClosesTheCentreAndBringsBackTheFloatingButton) {
    showTab();
    // Hidden beforehand, so that a visible button at the end proves that closing brought it back.
    HVJHelperBtn::hide();
    testsupport::tap(tab->backBtn());
    advance(1);
    EXPECT_FALSE(shownCentre());
    EXPECT_FALSE(HVJHelperBtn::shared()->isHidden());
}

TEST_F(JVSuStrategyVCTest, TheBackButtonLeavesAFloatingButtonThePlayerHidHidden) {
    showTab();
    // The one difference from the test above: with this flag stored, the same tap must leave the
    // button hidden.
    state().setIsHideSuspend(true);
    HVJHelperBtn::hide();
    testsupport::tap(tab->backBtn());
    advance(1);
    EXPECT_FALSE(shownCentre());
    EXPECT_TRUE(HVJHelperBtn::shared()->isHidden());
}

}  // namespace

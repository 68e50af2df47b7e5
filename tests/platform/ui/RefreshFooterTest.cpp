/*
 * Checks a footer that loads more when a scroll view reaches it. The footer sits below the content
 * and watches offset, content size and drags; reaching it sets the refreshing state at once, but
 * its action waits for a later turn, so tests call drain before counting actions. Idle, refreshing
 * and no-more-data are the states compared, and the last holds until it is reset.
 */
#include "platform/ui/RefreshFooter.h"

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/UiTest.h"

using ui::RefreshComponent;
using ui::RefreshFooter;

class RefreshFooterTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 400));
        scroll->setContentSize({320, 1000});
        footer = std::make_shared<RefreshFooter>([this] { ++actions; });
        scroll->setRefreshFooter(footer);
    }
    // The offset at which the whole footer shows.
    double bottom() const { return 1000 + RefreshFooter::kHeight - 400; }

    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<RefreshFooter> footer;
    int actions = 0;
};

TEST_F(RefreshFooterTest, SitsUnderTheContentInsideABottomInsetOfItsOwn) {
    EXPECT_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);
    EXPECT_EQ(footer->frame(), ui::Rect(0, 1000, 320, RefreshFooter::kHeight));
    scroll->setContentSize({320, 1200});
    EXPECT_EQ(footer->frame().y(), 1200) << "follows the content";
    scroll->setRefreshFooter(nullptr);
    // Taking the footer off gives back the bottom inset it had added.
    EXPECT_EQ(scroll->contentInset().bottom, 0);
}

TEST_F(RefreshFooterTest, ScrollingDownToItLoadsOnceScrollingUpDoesNot) {
    scroll->setContentOffset({0, bottom() - 10});
    EXPECT_EQ(footer->state(), RefreshComponent::State::Idle);
    scroll->setContentOffset({0, bottom() + 20});
    // Moves up a little and down again while the refresh is still running: the footer is reached
    // twice, yet the action must run once.
    scroll->setContentOffset({0, bottom() - 5});
    scroll->setContentOffset({0, bottom()});
    EXPECT_EQ(footer->state(), RefreshComponent::State::Refreshing);
    EXPECT_EQ(footer->stateLabel()->text(), RefreshFooter::kRefreshingTitle);
    EXPECT_TRUE(footer->loadingView()->isAnimating());
    drain();
    EXPECT_EQ(actions, 1);

    footer->endRefreshing();
    scroll->setContentOffset({0, bottom() - 50});
    scroll->setContentOffset({0, bottom() - 100});
    EXPECT_EQ(footer->state(), RefreshComponent::State::Idle) << "upwards";
    EXPECT_EQ(footer->stateLabel()->text(), RefreshFooter::kIdleTitle);
}

TEST_F(RefreshFooterTest, NoMoreDataStopsLoadingUntilReset) {
    footer->setTitle("已全部加载完毕", RefreshComponent::State::NoMoreData);
    footer->beginRefreshing();
    // Ends the refresh before any drain, while its action is still waiting for its turn.
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "已全部加载完毕");
    EXPECT_FALSE(footer->loadingView()->isAnimating());
    scroll->setContentOffset({0, bottom()});
    drain();
    EXPECT_EQ(footer->state(), RefreshComponent::State::NoMoreData);
    EXPECT_EQ(actions, 0) << "the action of the refresh ended before its turn does not run either";

    footer->endRefreshing();
    EXPECT_EQ(footer->state(), RefreshComponent::State::NoMoreData) << "ending a refresh that is not running";
    footer->resetNoMoreData();
    EXPECT_EQ(footer->state(), RefreshComponent::State::Idle);
    // The offset is already at bottom() from the attempt above. Going back to the top first makes
    // the next call a real downward move, which is what starts a load.
    scroll->setContentOffset({0, 0});
    scroll->setContentOffset({0, bottom()});
    drain();
    EXPECT_EQ(actions, 1);
}

TEST_F(RefreshFooterTest, AShortListLoadsWhenDraggedUpwards) {
    // Content of 100 in a view 400 high leaves nothing to scroll through, so a drag has to start
    // the load instead.
    scroll->setContentSize({320, 100});
    scroll->setContentOffset({0, 20});
    scroll->setContentOffset({0, 0});
    EXPECT_EQ(footer->state(), RefreshComponent::State::Idle) << "a short list does not load by scrolling";
    scroll->swipe(0, 60);
    EXPECT_EQ(footer->state(), RefreshComponent::State::Idle) << "pulled down";
    // A negative distance moves the finger up, which is the one direction that loads here.
    scroll->swipe(0, -60);
    EXPECT_EQ(footer->state(), RefreshComponent::State::Refreshing);
    EXPECT_EQ(scroll->contentOffset().y, 0) << "the content springs back";
}

/*
 * Checks a pull-to-refresh header in a scroll view, from the pull through the refresh to its end.
 * Pulling past the header's height and letting go starts a refresh, which widens the top inset to
 * keep the header in view and queues the action for a later turn. Ending it restores the inset and
 * notes the time. State and inset change at once, so tests check them directly and call drain
 * before counting actions.
 */
#include "platform/ui/RefreshHeader.h"

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/UiTest.h"

using ui::RefreshComponent;
using ui::RefreshHeader;

namespace {

// Notes the header's text whenever the content moves.
class TextRecorder : public ui::ScrollViewDelegate {
public:
    explicit TextRecorder(std::shared_ptr<RefreshHeader> header) : header(std::move(header)) {}
    void scrollViewDidScroll(ui::ScrollView&) override {
        // Reads the text at the moment of the scroll callback, so it catches the title shown while
        // the finger is still down, which is gone once the swipe returns. Repeats in a row are
        // dropped, leaving the order of titles.
        const std::string& text = header->stateLabel()->text();
        if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    std::shared_ptr<RefreshHeader> header;
    std::vector<std::string> texts;
};

}  // namespace

class RefreshHeaderTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 400));
        scroll->setContentSize({320, 1000});
        header = std::make_shared<RefreshHeader>([this] { ++actions; });
        scroll->setRefreshHeader(header);
    }
    // A finger pulls the content down by distance and lifts (content follows at half
    // the distance beyond the top, as it bounces).
    void pull(double distance) { scroll->swipe(0, distance); }

    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<RefreshHeader> header;
    int actions = 0;
};

TEST_F(RefreshHeaderTest, SitsAboveTheContentAtTheScrollViewsWidth) {
    EXPECT_EQ(header->superview(), scroll);
    EXPECT_EQ(header->frame(), ui::Rect(0, -RefreshHeader::kHeight, 320, RefreshHeader::kHeight));
    scroll->setFrame({0, 0, 200, 400});
    // The width follows a later resize of the scroll view, not just its size when the header was
    // attached.
    EXPECT_EQ(header->frame().width(), 200);
    EXPECT_EQ(header->stateLabel()->text(), RefreshHeader::kIdleTitle);
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");
}

TEST_F(RefreshHeaderTest, PulledPastItsHeightAndLetGoItRefreshesOnce) {
    // A top inset of its own moves the resting offset to -10, so the header's height has to be
    // counted from there and not from 0.
    scroll->setContentInset({10, 0, 0, 0});
    scroll->setContentOffset({0, -10});
    auto recorder = std::make_shared<TextRecorder>(header);
    scroll->setDelegate(recorder);
    // Content follows at half the distance, so doubling it brings the content 5 beyond the
    // header's height. The first move the recorder hears of is already past that point, which is
    // why the idle title is missing from the list.
    pull(2 * (RefreshHeader::kHeight + 5));
    EXPECT_EQ(recorder->texts, (std::vector<std::string>{RefreshHeader::kPullingTitle, RefreshHeader::kRefreshingTitle}))
        << "held beyond its height, the header says to let go";
    EXPECT_EQ(header->state(), RefreshComponent::State::Refreshing);
    EXPECT_TRUE(header->loadingView()->isAnimating());
    EXPECT_TRUE(header->arrowView()->isHidden());
    EXPECT_EQ(header->stateLabel()->text(), RefreshHeader::kRefreshingTitle);
    // The header's height is added to the existing inset of 10 rather than replacing it.
    EXPECT_EQ(scroll->contentInset().top, 10 + RefreshHeader::kHeight);
    EXPECT_EQ(scroll->contentOffset().y, -10 - RefreshHeader::kHeight) << "the header stays in view";
    EXPECT_EQ(actions, 0) << "the action waits for a later turn";
    drain();
    EXPECT_EQ(actions, 1);
    header->beginRefreshing();
    drain();
    EXPECT_EQ(actions, 1) << "already refreshing";
}

TEST_F(RefreshHeaderTest, AShortPullSpringsBackWithoutRefreshing) {
    // At half the distance this ends 5 short of the header's height, so letting go does not
    // refresh.
    pull(2 * (RefreshHeader::kHeight - 5));
    drain();
    EXPECT_EQ(header->state(), RefreshComponent::State::Idle);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(actions, 0);
}

TEST_F(RefreshHeaderTest, EndingGivesTheInsetBackAndNotesTheLastUpdate) {
    header->beginRefreshing();
    // Started from code with no pull, the refresh still scrolls the header into view.
    EXPECT_EQ(scroll->contentOffset().y, -RefreshHeader::kHeight);
    drain();
    EXPECT_EQ(actions, 1);
    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshComponent::State::Idle);
    EXPECT_FALSE(header->loadingView()->isAnimating());
    EXPECT_FALSE(header->arrowView()->isHidden());
    EXPECT_EQ(scroll->contentInset().top, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    ASSERT_TRUE(header->lastUpdatedTime());
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test; the time that follows differs from run to run.
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text().rfind("最后更新：今天 ", 0), 0u)
        << header->lastUpdatedTimeLabel()->text();
}

TEST_F(RefreshHeaderTest, AShortListCanBePulledToo) {
    scroll->setContentSize({320, 100});
    pull(2 * (RefreshHeader::kHeight + 5));
    drain();
    EXPECT_EQ(actions, 1);
}

TEST_F(RefreshHeaderTest, AnActionDueAfterTheRefreshEndedOrTheHeaderWentDoesNotRun) {
    header->beginRefreshing();
    // The action is queued but has not had its turn, and ending the refresh must cancel it.
    header->endRefreshing();
    drain();
    EXPECT_EQ(actions, 0);
    // The header is idle again, so this starts a second refresh, whose action is still queued when
    // the header is detached.
    header->beginRefreshing();
    scroll->setRefreshHeader(nullptr);
    EXPECT_EQ(scroll->contentInset().top, 0) << "detaching gives the inset back";
    EXPECT_FALSE(header->superview());
    // Lets go of the test's own reference as well, so the queued turn must cope with a header that
    // has been given up.
    header.reset();
    drain();
    EXPECT_EQ(actions, 0);
}

TEST_F(RefreshHeaderTest, Screenshot) {
    auto window = makeKeyWindow();
    // Resizing to the window also stretches the header, which takes on the scroll view's width.
    scroll->setFrame(window->bounds());
    scroll->setBackgroundColor(ui::Color::white());
    auto content = std::make_shared<ui::View>(ui::Rect{0, 0, 667, 1000});
    content->setBackgroundColor(ui::Color::rgb(240, 240, 240));
    // Index 0 puts the content behind the header, which was attached in SetUp.
    scroll->insertSubviewAt(content, 0);
    window->addSubview(scroll);
    // Sets the offset directly because a swipe also lifts the finger, after which the content
    // would move on. The header shows in full with 20 to spare above it.
    scroll->setContentOffset({0, -RefreshHeader::kHeight - 20});
    window->layoutIfNeeded();
    testsupport::screenshot("RefreshHeader-pulled");
}

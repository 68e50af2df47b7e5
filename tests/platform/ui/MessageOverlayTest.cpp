/*
 * Checks how a message overlay takes, shows, replaces and drops its messages. A request to show or
 * dismiss takes effect when the main queue runs, so the tests call drain() before they look at the
 * screen, and advance() to move time past a message's display. Two results are compared: what is
 * visible in the key window, and what the fixture's recorder says the overlay took.
 */
#include "platform/ui/MessageOverlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Label.h"
#include "tests/support/OverlayMessages.h"
#include "tests/support/UiTest.h"

namespace {

using ui::MessageOverlay;

class MessageOverlayTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        taken_.emplace();
    }
    void TearDown() override {
        taken_.reset();
        UiTest::TearDown();
    }
    // The messages overlay took in this test.
    std::vector<std::string> taken(const MessageOverlay& overlay) const { return taken_->of(overlay); }

private:
    // Optional so that the recorder can live for less time than the fixture: it is made after the
    // base set-up and dropped before the base tear-down.
    std::optional<testsupport::OverlayMessages> taken_;
};

TEST_F(MessageOverlayTest, ErrorsFromAnyThreadShowOnTheMainQueue) {
    auto window = makeKeyWindow();
    MessageOverlay overlay;
    std::thread worker([&] { overlay.showError("区服ID为空"); });
    worker.join();
    EXPECT_FALSE(overlay.isVisible());  // not before the main queue runs
    drain();
    ASSERT_TRUE(overlay.isVisible());
    EXPECT_EQ(taken(overlay), (std::vector<std::string>{"区服ID为空"}));
    EXPECT_EQ(overlay.view()->superview(), window);
    EXPECT_NE(testsupport::findByText("区服ID为空"), nullptr);
    // It lets touches through to what lies below.
    EXPECT_EQ(window->hitTest(window->bounds().center()), window);
    // Just past the duration worked out from this text, so the timer has run out.
    advance(MessageOverlay::displayDuration("区服ID为空") + 0.01);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(testsupport::findByText("区服ID为空"), nullptr);
}

TEST_F(MessageOverlayTest, ALaterMessageReplacesAndRestartsTheTimer) {
    makeKeyWindow();
    MessageOverlay overlay;
    overlay.showError("第一条");
    drain();
    advance(1.4);
    overlay.showError("领取成功");
    drain();
    // Now 2.4 seconds after the first message but 1.0 after the second, so a timer left over from
    // the first would have hidden the overlay.
    advance(1.0);
    EXPECT_TRUE(overlay.isVisible());  // the first message's timer no longer counts
    EXPECT_EQ(testsupport::findByText("第一条"), nullptr);
    EXPECT_NE(testsupport::findByText("领取成功"), nullptr);
    advance(1.0);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(taken(overlay), (std::vector<std::string>{"第一条", "领取成功"}));
}

TEST_F(MessageOverlayTest, LoadingStaysUntilDismissedAndInstancesAreIndependent) {
    makeKeyWindow();
    MessageOverlay core, props;
    core.show("加载中");
    props.showError("您暂未安装微信");
    drain();
    EXPECT_TRUE(core.isVisible());
    EXPECT_TRUE(props.isVisible());
    // Twice the 5 seconds a 200-character error gets: the error has gone, while the status has no
    // timer to end it.
    advance(10);
    EXPECT_TRUE(core.isVisible());
    EXPECT_FALSE(props.isVisible());
    EXPECT_TRUE(taken(core).empty());  // a status is no message
    EXPECT_EQ(taken(props), (std::vector<std::string>{"您暂未安装微信"}));
    core.dismiss();
    // A second dismissal before the queue runs must change nothing.
    core.dismiss();
    drain();
    EXPECT_FALSE(core.isVisible());
}

TEST_F(MessageOverlayTest, WithoutAKeyWindowTheMessageIsStillTaken) {
    MessageOverlay overlay;
    overlay.showError("请求失败");
    drain();
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(taken(overlay), (std::vector<std::string>{"请求失败"}));
}

TEST_F(MessageOverlayTest, DurationGrowsWithTheTextWithinBounds) {
    EXPECT_DOUBLE_EQ(MessageOverlay::displayDuration(""), 1.5);
    EXPECT_DOUBLE_EQ(MessageOverlay::displayDuration(std::string(200, 'x')), 5);
    EXPECT_GT(MessageOverlay::displayDuration(std::string(40, 'x')), MessageOverlay::displayDuration("x"));
}

TEST_F(MessageOverlayTest, PendingWorkOfAGoneOverlayIsDropped) {
    makeKeyWindow();
    {
        MessageOverlay overlay;
        // The overlay is destroyed with its message still queued, so the drain below must not
        // reach the dead object.
        overlay.showError("gone");
    }
    drain();
    EXPECT_EQ(testsupport::findByText("gone"), nullptr);
}

}  // namespace

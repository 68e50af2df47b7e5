/*
 * Follows a countdown button through its life by moving the test clock: first title, one title per
 * second, then the retry title and the finished action. Counting disables the button, which ties
 * the titles to whether a tap gets through. Stopping, resetting, starting at zero and destroying
 * the button mid-count are covered too.
 */
#include "platform/ui/CountDownButton.h"

#include <gtest/gtest.h>

#include "tests/support/UiTest.h"

namespace {

using ui::CountDownButton;

class CountDownButtonTest : public testsupport::UiTest {};

TEST_F(CountDownButtonTest, CountsDownOneTitlePerSecondThenOffersARetry) {
    auto button = std::make_shared<CountDownButton>(ui::Rect{0, 0, 100, 30});
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    int finished = 0;
    button->setFinishedAction([&](CountDownButton& b) {
        EXPECT_EQ(&b, button.get());
        ++finished;
    });
    button->start(3);
    EXPECT_TRUE(button->isCounting());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "剩余3秒");
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        advance(1);
        titles.push_back(button->currentTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"剩余2秒", "剩余1秒", "重新获取"}));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isCounting());
    EXPECT_EQ(finished, 1);
    // More time must not finish the count twice.
    advance(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CountDownButton::tickTitle(30), "剩余30秒");
}

TEST_F(CountDownButtonTest, CannotBeTappedWhileCounting) {
    auto window = makeKeyWindow();
    auto button = std::make_shared<CountDownButton>(ui::Rect{10, 10, 100, 30});
    window->addSubview(button);
    int taps = 0;
    button->addTarget([&](ui::Control&) { ++taps; }, ui::kControlEventTouchUpInside);
    button->start(30);
    testsupport::tap(button);
    EXPECT_EQ(taps, 0);
    // Runs out the full count, after which the same tap gets through.
    advance(30);
    testsupport::tap(button);
    EXPECT_EQ(taps, 1);
}

TEST_F(CountDownButtonTest, StopAndResetEndTheCount) {
    auto button = std::make_shared<CountDownButton>();
    button->start(30);
    advance(2);
    button->stop();
    EXPECT_EQ(button->currentTitle(), "重新获取");
    EXPECT_TRUE(button->isEnabled());
    // A timer that outlived stop() would bring back a "剩余" title here.
    advance(5);
    EXPECT_EQ(button->currentTitle(), "重新获取");
    button->start(30);
    button->reset();
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    EXPECT_TRUE(button->isEnabled());
    // A count of zero goes straight to the retry title.
    button->start(0);
    EXPECT_EQ(button->currentTitle(), "重新获取");
}

TEST_F(CountDownButtonTest, AButtonGoneMidCountStopsTicking) {
    int finished = 0;
    {
        auto button = std::make_shared<CountDownButton>();
        button->setFinishedAction([&](CountDownButton&) { ++finished; });
        button->start(3);
        advance(1);
    }
    // The block held the only owner, so the button died with 2 seconds left. The action captures
    // finished, which outlives it, and must not run.
    advance(10);
    EXPECT_EQ(finished, 0);
}

}  // namespace

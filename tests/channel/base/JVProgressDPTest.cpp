/*
 * Checks a ring of nine shrinking dots with an optional title, moving time by hand with advance().
 * The fixture puts a 100 by 100 indicator into the game window, and the tests read the dots'
 * animations, the label's text and the view tree after each step. The dots stand still until
 * show() or showWithTitle(), and dismiss() takes away the ring, the title and its timer together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "channel/base/JVProgressDP.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

class JVProgressDPTest : public testsupport::ChannelUiTest {
protected:
    void SetUp() override {
        ChannelUiTest::SetUp();
        indicator = std::make_shared<JVProgressDP>(ui::Rect{283, 110, 100, 100});
        indicator->setBackgroundColor(ui::Color::white());
        gameWindow->addSubview(indicator);
    }
    // Locks the weak ring pointer without a check, so call it only while the ring exists, not
    // after dismiss().
    std::vector<std::shared_ptr<ui::View>> dots() const { return indicator->replayer.lock()->subviews(); }
    // A dot counts once its scale animation is attached; one that has not had its turn has none.
    int shrinking() const {
        int count = 0;
        for (const auto& dot : dots()) count += dot->layer().animationForKey(JVProgressDP::kScaleAnimation) != nullptr;
        return count;
    }
    std::shared_ptr<JVProgressDP> indicator;
};

TEST_F(JVProgressDPTest, NineDotsOnARingStartShrinkingInTurn) {
    auto ring = indicator->replayer.lock();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->frame(), indicator->bounds());
    ASSERT_EQ(dots().size(), 9u);
    EXPECT_EQ(dots()[0], indicator->dotLayer.lock());
    for (size_t i = 0; i < dots().size(); ++i) {
        const std::shared_ptr<ui::View> dot = dots()[i];
        EXPECT_EQ(dot->bounds().size, ui::Size(13, 13));
        EXPECT_DOUBLE_EQ(dot->layer().cornerRadius, 6.5);
        // Instance i is the first dot (50, 10) turned by 40 degrees i times about (50, 50).
        const double angle = 2 * std::numbers::pi / 9 * double(i);
        // For i = 1 the angle is 40 degrees and the centre about (75.71, 19.36), so the dots run
        // clockwise.
        EXPECT_NEAR(dot->center().x, 50 + 40 * std::sin(angle), 1e-9) << i;
        EXPECT_NEAR(dot->center().y, 50 - 40 * std::cos(angle), 1e-9) << i;
    }
    EXPECT_EQ(shrinking(), 0);

    indicator->show();
    drain();
    EXPECT_EQ(shrinking(), 1);
    // Dots start 0.7 / 9 s apart, about 0.078 s. Four more steps make five dots; the extra
    // millisecond moves the clock clearly past the last one.
    advance(0.7 / 9 * 4 + 0.001);
    EXPECT_EQ(shrinking(), 5);
    advance(0.7);
    EXPECT_EQ(shrinking(), 9);
    const ui::LayerAnimation* shrink = dots()[3]->layer().animationForKey(JVProgressDP::kScaleAnimation);
    EXPECT_EQ(shrink->fromValue, 1);
    EXPECT_EQ(shrink->toValue, 0);
    EXPECT_DOUBLE_EQ(shrink->duration, 0.7);
    EXPECT_EQ(shrink->repeatCount, ui::LayerAnimation::kRepeatForever);
}

TEST_F(JVProgressDPTest, TheTitleCyclesItsDotsBelowTheRingUntilDismissed) {
    indicator->showWithTitle("加载中");
    auto label = indicator->label.lock();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "加载中...");
    EXPECT_DOUBLE_EQ(label->y(), 100 + 8);
    EXPECT_DOUBLE_EQ(label->centerX(), 50);
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        advance(0.2);
        texts.push_back(label->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"加载中..", "加载中.", "加载中...", "加载中.."}));
    advance(0.5);
    testsupport::screenshot("channel_progress_dp");

    indicator->dismiss();
    EXPECT_FALSE(label->superview());
    EXPECT_TRUE(indicator->subviews().empty()) << "the ring and the label are gone";
    EXPECT_FALSE(indicator->replayer.lock());
    const std::string last = label->text();
    advance(1);
    EXPECT_EQ(label->text(), last) << "the timer stopped";
    // A second dismiss() finds nothing to remove and has to be harmless.
    indicator->dismiss();
}

// By 0.1 s two dots have started, at 0 and 0.078 s. The last is due at about 0.62 s, well inside
// the 2 s waited after dismiss().
TEST_F(JVProgressDPTest, DismissingBeforeTheLastDotStartsLeavesNothingRunning) {
    indicator->show();
    advance(0.1);
    indicator->dismiss();
    advance(2);
    EXPECT_TRUE(indicator->subviews().empty());
}

/*
 * Checks the line that shows a page loading. A timer adds plusWidth to strokeEnd at each step once
 * startLoad() has run, in smaller steps past 0.8, and holds near 0.97 until finishedLoad() fills
 * the line and has it removed.
 */
#include <gtest/gtest.h>

#include "channel/base/JVWebProgressLayer.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

class JVWebProgressLayerTest : public testsupport::ChannelUiTest {
protected:
    void SetUp() override {
        ChannelUiTest::SetUp();
        line = JVWebProgressLayer::layerWithFrame({0, 0, 667, 4});
    }
    std::shared_ptr<JVWebProgressLayer> line;
};

TEST_F(JVWebProgressLayerTest, ALineWaitsUntilStartedThenGrowsSlowerPastEightTenthsAndWaitsNearTheEnd) {
    EXPECT_EQ(line->layer().anchorPoint, ui::Point(0, 0.5));
    EXPECT_EQ(JVWebProgressLayer::strokeColor(), ui::Color::rgb(255, 127, 0));
    advance(1);
    EXPECT_EQ(line->strokeEnd(), 0) << "the timer is paused until the load starts";

    line->startLoad();
    advance(0.02);
    EXPECT_EQ(line->strokeEnd(), 0);
    // Steps are 0.03 s apart: none has happened at 0.02 s, and one at 0.035 s.
    advance(0.015);
    EXPECT_NEAR(line->strokeEnd(), 0.01, 1e-9);
    while (line->strokeEnd() <= 0.8) {
        EXPECT_DOUBLE_EQ(line->plusWidth(), 0.01);
        advance(0.03);
    }
    EXPECT_LT(line->strokeEnd(), 0.81 + 1e-9);
    EXPECT_DOUBLE_EQ(line->plusWidth(), 0.001) << "ten times slower past 0.8";
    // 500 steps of 0.001 would add 0.5, far more than the 0.16 or so left before 0.97, so the line
    // has to stop by itself.
    advance(0.03 * 500);
    EXPECT_GE(line->strokeEnd(), 0.97);
    EXPECT_LT(line->strokeEnd(), 0.972) << "it waits at 0.97 for the page";
}

TEST_F(JVWebProgressLayerTest, FinishingDrawsTheLineWholeAndRemovesItAQuarterSecondLater) {
    gameWindow->addSubview(line);
    line->startLoad();
    advance(0.3);
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("channel_web_progress");
    line->finishedLoad();
    EXPECT_EQ(line->strokeEnd(), 1);
    const double end = line->strokeEnd();
    advance(0.24);
    EXPECT_EQ(line->superview(), gameWindow);
    // Completes the quarter second: 0.24 + 0.01 = 0.25.
    advance(0.01);
    EXPECT_FALSE(line->superview());
    EXPECT_TRUE(line->isHidden());
    line->startLoad();
    advance(1);
    EXPECT_EQ(line->strokeEnd(), end) << "a finished line's timer is gone";
}

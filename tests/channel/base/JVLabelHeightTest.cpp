/*
 * Checks the height a text needs when it is wrapped to a given width, using the font's line height
 * as the yardstick because exact values depend on the font.
 */
#include <gtest/gtest.h>

#include "channel/base/JVLabelHeight.h"
#include "platform/ui/Font.h"
#include "tests/channel/support/ChannelTest.h"

class JVLabelHeightTest : public testsupport::ChannelTest {};

TEST_F(JVLabelHeightTest, TheHeightGrowsByWholeLinesAsTheWidthNarrows) {
    const ui::Font font = ui::Font::systemFont(14);
    const std::string text = "每日登录即可领取福利，连续登录七天还有额外奖励，快来参加吧";
    const double oneLine = JVLabelHeight::getLabelHeightByWidth(2000, text, font);
    EXPECT_NEAR(oneLine, font.lineHeight(), 1);
    const double narrow = JVLabelHeight::getLabelHeightByWidth(100, text, font);
    // At least three lines are expected, less one point for rounding. Empty text takes no height,
    // not one line.
    EXPECT_GT(narrow, 3 * font.lineHeight() - 1);
    EXPECT_GT(JVLabelHeight::getLabelHeightByWidth(50, text, font), narrow);
    EXPECT_GT(JVLabelHeight::getLabelHeightByWidth(100, text, ui::Font::systemFont(20)), narrow) << "the font counts";
    EXPECT_EQ(JVLabelHeight::getLabelHeightByWidth(100, "", font), 0);
}

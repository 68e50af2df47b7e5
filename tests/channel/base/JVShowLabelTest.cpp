/*
 * Checks that setting a label's text measures its wrapped height, derives the number of lines from
 * that and makes the frame one line high.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "channel/base/JVShowLabel.h"
#include "platform/ui/Font.h"
#include "tests/channel/support/ChannelTest.h"

class JVShowLabelTest : public testsupport::ChannelTest {};

TEST_F(JVShowLabelTest, SettingTheTextCountsItsLinesAndSizesTheFrameToOneLine) {
    auto label = std::make_shared<JVShowLabel>();
    label->setFont(ui::Font::systemFont(14));
    label->setFrame({12, 30, 200, 500});
    label->w = 120;
    std::string text;
    // Lengthens the text until it takes three lines, so the test does not depend on how wide the
    // font draws.
    while (true) {
        text += "福利内容";
        label->setText(text);
        if (label->rows >= 3) break;
    }
    const double line = label->font().lineHeight();
    EXPECT_EQ(label->rows, static_cast<int>(label->maxHeight / line));
    EXPECT_GE(label->maxHeight, 3 * line - 1);
    EXPECT_EQ(label->frame(), ui::Rect(12, 30, 200, line)) << "x, y and width kept; one line high";
    EXPECT_EQ(label->numberOfLines(), 0);

    // Reuses the label, so the results of the long text have to be replaced.
    label->setFrame({5, 6, 300, 40});
    label->setText("短");
    EXPECT_EQ(label->rows, 1);
    EXPECT_EQ(label->maxHeight, static_cast<int>(std::ceil(line)));
    EXPECT_EQ(label->frame(), ui::Rect(5, 6, 300, line));
}

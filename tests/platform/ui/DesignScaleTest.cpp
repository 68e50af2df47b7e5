/*
 * Checks how sizes drawn for a 667 x 375 screen are scaled to others. Screens whose sides have a
 * ratio above 1.7 scale by the short side, the others by the long one. Centred rects and the
 * helpers that read the main screen build on that scale.
 */
#include "platform/ui/DesignScale.h"

#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "tests/support/UiTest.h"

namespace {

using ui::DesignScale;
using ui::Size;

TEST(DesignScaleTest, LongScreensScaleByTheShortSide) {
    struct Case {
        Size screen;  // landscape
        double landscape;
        double portrait;  // for the same screen turned upright
    };
    const Case cases[] = {
        {{667, 375}, 1, 1},                    // the design screen (1.78: long)
        {{812, 375}, 1, 1},                    // long: by the height
        {{896, 414}, 414.0 / 375, 414.0 / 375},
        {{1024, 768}, 1024.0 / 667, 1024.0 / 667},  // 1.33: by the long side
        {{1334, 1000}, 2, 2},
        {{637.5, 375}, 637.5 / 667, 637.5 / 667},  // exactly 1.7 is not above it
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(DesignScale::landscapeScale(c.screen), c.landscape) << c.screen.width;
        EXPECT_DOUBLE_EQ(DesignScale::portraitScale({c.screen.height, c.screen.width}), c.portrait) << c.screen.width;
    }
    // An empty screen gives the neutral scale instead of a division by zero.
    EXPECT_EQ(DesignScale::landscapeScale({0, 0}), 1);
}

TEST(DesignScaleTest, CentredRectsKeepTheDesignAspect) {
    // The offsets are half of what is left over: (667 - 320) / 2 = 173.5 and (375 - 320) / 2 =
    // 27.5.
    EXPECT_EQ(DesignScale::centred({320, 320}, 1, {667, 375}), ui::Rect(173.5, 27.5, 320, 320));
    const ui::Rect tablet = DesignScale::centred({667, 375}, 1024.0 / 667, {1024, 768});
    EXPECT_NEAR(tablet.x(), 0, 1e-9);
    EXPECT_NEAR(tablet.width(), 1024, 1e-9);
    // About 575.7 high on a screen of 768, so the rect fills the width and is centred in the
    // height.
    EXPECT_NEAR(tablet.height(), 375 * 1024.0 / 667, 1e-9);
    EXPECT_NEAR(tablet.midY(), 384, 1e-9);
}

class DesignScaleScreenTest : public testsupport::UiTest {};

TEST_F(DesignScaleScreenTest, UsesTheMainScreen) {
    // The default profile: 667 x 375.
    EXPECT_DOUBLE_EQ(DesignScale::L(35), 35);
    EXPECT_DOUBLE_EQ(DesignScale::P(55), 55 * 375.0 / 667);  // a landscape screen for a portrait design
    EXPECT_EQ(DesignScale::L(ui::Rect(10, 50, 300, 220)), ui::Rect(10, 50, 300, 220));
    EXPECT_EQ(DesignScale::centredLandscape({400, 320}), ui::Rect(133.5, 27.5, 400, 320));
}

}  // namespace

/*
 * Checks how a button's image and title are placed around each other through edge insets. The
 * first test compares the insets with values worked out from the image and title sizes, the second
 * lays the button out and measures the real gap, and the third does both for the button class that
 * applies the arrangement when it wakes.
 */
#include <gtest/gtest.h>

#include "channel/base/HVJImageTitleBtn.h"
#include "channel/base/JVImageTitleSpacing.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/channel/support/ChannelUiTest.h"

class JVImageTitleSpacingTest : public testsupport::ChannelUiTest {
protected:
    // A 70 x 70 button with a 24 x 20 image and the title "消息中心".
    static std::shared_ptr<ui::Button> button() {
        auto made = std::make_shared<ui::Button>(ui::Rect{0, 0, 70, 70});
        made->setImage(ui::Image::withColor(ui::Color::red(), {24, 20}));
        made->setTitle("消息中心");
        made->titleLabel()->setFont(ui::Font::systemFont(14));
        return made;
    }
};

TEST_F(JVImageTitleSpacingTest, EachStyleSetsTheInsetsFromTheImageAndTheTitle) {
    // The title is measured instead of written down as a number, because its size depends on the
    // font in use.
    const ui::Size title = button()->titleLabel()->sizeThatFits({0, 0});
    // Half of the space handed over below: the call passes 2 * h = 6, and each inset gets 3.
    const double tw = title.width, th = title.height, h = 3;
    struct Case {
        int style;
        ui::EdgeInsets image, title;
    };
    // The image is 24 x 20. In style 0 the image's top inset is minus the title height minus 3,
    // and the title's bottom inset is -20 - 3 = -23. The negative side insets of -tw and -24
    // cancel the width of the other part, so both end up on one centre line. Style 4 matches no
    // arrangement.
    const Case cases[] = {
        {0, {-th - h, 0, 0, -tw}, {0, -24, -20 - h, 0}},
        {1, {0, -h, 0, h}, {0, h, 0, -h}},
        {2, {0, 0, -th - h, -tw}, {-20 - h, -24, 0, 0}},
        {3, {0, tw + h, 0, -tw - h}, {0, -24 - h, 0, 24 + h}},
        {4, {}, {}},
    };
    for (const Case& c : cases) {
        auto made = button();
        // Starts from insets that aren't zero, so that style 4 proves both are reset and not
        // merely left alone.
        made->setImageEdgeInsets({1, 1, 1, 1});
        JVImageTitleSpacing::layoutButtonWithEdgeInsetsStyle(*made, c.style, 2 * h);
        EXPECT_EQ(made->imageEdgeInsets(), c.image) << c.style;
        EXPECT_EQ(made->titleEdgeInsets(), c.title) << c.style;
    }
}

// A button centres its image and title, so an inset moves its part by half its
// size: the space given splits into two halves, one on each part's inset, and the
// two parts end up half the space apart, as on the original platform.
TEST_F(JVImageTitleSpacingTest, ImageAboveTitleStandsCentredWithTheSpaceSplitOnBothInsets) {
    for (double space : {4.0, 10.0}) {
        auto made = button();
        JVImageTitleSpacing::layoutButtonWithEdgeInsetsStyle(*made, JVImageTitleSpacing::kImageTop, space);
        made->layoutIfNeeded();
        const ui::Rect image = made->imageView()->frame();
        const ui::Rect title = made->titleLabel()->frame();
        EXPECT_NEAR(title.y() - image.maxY(), space / 2, 1e-9) << space;
        EXPECT_NEAR(image.midX(), 35, 1e-9);
        EXPECT_NEAR(title.midX(), 35, 1e-9);
        EXPECT_NEAR((image.y() + title.maxY()) / 2, 35, 1e-9) << "the pair is centred";
    }
}

TEST_F(JVImageTitleSpacingTest, TheImageTitleButtonWakesWithItsImageAboveItsTitle) {
    auto made = std::make_shared<HVJImageTitleBtn>(ui::Rect{0, 0, 70, 70});
    made->setImage(ui::Image::withColor(ui::Color::red(), {24, 20}));
    made->setTitle("消息中心");
    // The image and the title are set first because the insets are worked out from their sizes
    // during this call.
    made->awakeFromNib();
    made->layoutIfNeeded();
    EXPECT_EQ(made->imageEdgeInsets().top, -5 - made->titleLabel()->sizeThatFits({0, 0}).height);
    // The bottom inset is -20 for the image height and -5 for half the space, so the space applied
    // here is 10 and the measured gap is 5.
    EXPECT_EQ(made->titleEdgeInsets(), ui::EdgeInsets({0, -24, -25, 0}));
    EXPECT_NEAR(made->titleLabel()->frame().y() - made->imageView()->frame().maxY(), 5, 1e-9);
    EXPECT_NEAR(made->imageView()->frame().midX(), made->titleLabel()->frame().midX(), 1e-9);
}

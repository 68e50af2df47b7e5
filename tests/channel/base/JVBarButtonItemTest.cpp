/*
 * Checks the bar button item that is built from a target, a method pointer, two image names and a
 * size. The item's custom view is a button showing one image in the normal state and the other
 * while highlighted, and a tap on it runs the method on the target. The second test gives a width
 * of zero, where the image's own size decides the frame.
 */
#include <gtest/gtest.h>

#include "channel/base/JVBarButtonItem.h"
#include "channel/base/JVImage.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

namespace {

struct Target {
    void tapped() { ++taps; }
    int taps = 0;
};

}  // namespace

class JVBarButtonItemTest : public testsupport::ChannelUiTest {};

TEST_F(JVBarButtonItemTest, TheItemsButtonShowsBothImagesAndCallsItsTargetWhileTheTargetLives) {
    auto target = std::make_shared<Target>();
    auto item = JVBarButtonItem::itemWithTarget(target, &Target::tapped, "JV_nav_back.png", "jv_tab_webMore.png",
                                                {30, 25});
    auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), ui::Rect(0, 0, 30, 25));
    ASSERT_TRUE(button->backgroundImage(ui::kControlStateNormal));
    ASSERT_TRUE(button->backgroundImage(ui::kControlStateHighlighted));
    EXPECT_EQ(button->backgroundImage(ui::kControlStateNormal)->name(), JVImage::sdkImageNamed("JV_nav_back.png")->name());
    EXPECT_EQ(button->backgroundImage(ui::kControlStateHighlighted)->name(),
              JVImage::sdkImageNamed("jv_tab_webMore.png")->name());
    EXPECT_NE(button->backgroundImage(ui::kControlStateNormal)->name(),
              button->backgroundImage(ui::kControlStateHighlighted)->name());

    gameWindow->addSubview(button);
    testsupport::tap(button);
    EXPECT_EQ(target->taps, 1);
    // Drops the test's own reference, which ends the target unless the item or its button shares
    // ownership. The tap that follows must then pass without a crash.
    target.reset();
    testsupport::tap(button);  // the target is held weakly: nothing to call
}

TEST_F(JVBarButtonItemTest, AZeroWidthTakesTheBackgroundImagesSize) {
    auto target = std::make_shared<Target>();
    // The zero width discards the height of 40 too: the whole frame size is compared with the
    // image's.
    auto item = JVBarButtonItem::itemWithTarget(target, &Target::tapped, "JV_nav_back.png", "", {0, 40});
    const auto image = JVImage::sdkImageNamed("JV_nav_back.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(item->customView()->frame().size, image->size());
}

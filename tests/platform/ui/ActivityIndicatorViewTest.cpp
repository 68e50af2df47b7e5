#include "platform/ui/ActivityIndicatorView.h"

#include <gtest/gtest.h>

#include "platform/gfx/Painter.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/PlatformTest.h"

namespace {

using ui::ActivityIndicatorStyle;
using ui::ActivityIndicatorView;

class ActivityIndicatorViewTest : public testsupport::PlatformTest {};

TEST_F(ActivityIndicatorViewTest, SpinsWhileAnimatingAndHidesWhenStopped) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    EXPECT_EQ(spinner->bounds().size, (ui::Size{20, 20}));
    EXPECT_EQ(spinner->color(), ui::Color::gray());
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());

    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    const ui::LayerAnimation* spin = spinner->layer().animationForKey(ActivityIndicatorView::kSpinAnimationKey);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->keyPath, "transform.rotation.z");
    EXPECT_EQ(spin->repeatCount, ui::LayerAnimation::kRepeatForever);
    advance(10);
    EXPECT_NE(spinner->layer().animationForKey(ActivityIndicatorView::kSpinAnimationKey), nullptr);

    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_EQ(spinner->layer().animationForKey(ActivityIndicatorView::kSpinAnimationKey), nullptr);

    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

TEST_F(ActivityIndicatorViewTest, DrawsInItsColour) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    EXPECT_EQ(spinner->bounds().size, (ui::Size{37, 37}));
    spinner->setColor(ui::Color::red());
    spinner->startAnimating();
    testsupport::Surface surface(gfx::Painter::render(*spinner, 1, false), &cairo_surface_destroy);
    auto red = [](testsupport::Pixel p) { return p.a > 0 && p.r > 200 && p.g < 50; };
    EXPECT_GT(testsupport::countPixels(surface.get(), 0, 0, 37, 37, red), 50);
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 18, 18).isClear());  // the hub is empty
}

}  // namespace

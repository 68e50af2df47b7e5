#include "platform/ui/ActivityIndicatorView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/Painter.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/PlatformTest.h"

namespace {

using ui::ActivityIndicatorStyle;
using ui::ActivityIndicatorView;

class ActivityIndicatorViewTest : public testsupport::PlatformTest {};

TEST_F(ActivityIndicatorViewTest, StepsRoundWhileAnimatingAndHidesWhenStopped) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    EXPECT_EQ(spinner->bounds().size, (ui::Size{20, 20}));
    EXPECT_EQ(spinner->color(), ui::Color::gray());
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());

    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_TRUE(spinner->animatesContent());
    // One spoke on every twelfth of a second, a turn a second, round and round.
    struct Step {
        double at;
        int head;
    };
    double now = 0;
    for (const Step& step : {Step{0.05, 0}, Step{1.0 / 12 + 0.01, 1}, Step{0.5 + 0.01, 6}, Step{11.0 / 12 + 0.01, 11},
                             Step{1.01, 0}, Step{10.26, 3}}) {
        advance(step.at - now);
        now = step.at;
        EXPECT_EQ(spinner->headSpoke(), step.head) << step.at;
    }

    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(spinner->animatesContent());
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_EQ(spinner->headSpoke(), 0);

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

// The head spoke is drawn solid and the one just ahead of it, the last of the
// trail, faintest; a step moves both on clockwise.
TEST_F(ActivityIndicatorViewTest, DrawsTheHeadSpokeSolid) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    spinner->setColor(ui::Color::red());
    spinner->startAnimating();
    // Outer ends of the spokes at the top and one place clockwise from it.
    auto alphaAt = [&](double angle) {
        testsupport::Surface surface(gfx::Painter::render(*spinner, 1, false), &cairo_surface_destroy);
        const double r = 15;
        return testsupport::pixelAt(surface.get(), int(18.5 + r * std::cos(angle)), int(18.5 + r * std::sin(angle))).a;
    };
    const double top = -M_PI / 2, next = top + 2 * M_PI / ActivityIndicatorView::kSpokes;
    EXPECT_GT(alphaAt(top), 240);
    EXPECT_LT(alphaAt(next), 100);
    advance(1.0 / 12 + 0.01);
    EXPECT_LT(alphaAt(top), 250);
    EXPECT_GT(alphaAt(next), 240);
}

}  // namespace

/*
 * Checks that stale paint is found, measured and described. Each test shows swatches in a key
 * window, lets an IncrementalScreen take its first picture, changes a colour without marking it,
 * and runs a frame, so the picture keeps the old colour. Comparing with a whole painting must then
 * report the difference, or ignore it when it is small enough.
 */
#include "platform/gfx/RepaintCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "tests/platform/support/Swatch.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using testing::HasSubstr;
using testsupport::Swatch;
using ui::Color;
using ui::Rect;

namespace {

// A swatch whose colour changes without marking anything makes the stale paint
// that the check is for.
std::shared_ptr<Swatch> swatch(Rect frame, const char* id) {
    auto view = std::make_shared<Swatch>(frame);
    // The report prints this identifier after a "#", which is how the tests find a swatch in it.
    view->setAccessibilityIdentifier(id);
    return view;
}

}  // namespace

class RepaintCheckTest : public testsupport::UiTest {};

TEST_F(RepaintCheckTest, FindsTheFirstStaleAreaWholeAndNamesTheViewsThereFrontToBack) {
    auto window = makeKeyWindow();
    auto upper = swatch({100, 40, 30, 20}, "upper");
    auto lower = swatch({10, 200, 50, 10}, "lower");
    window->addSubview(upper);
    window->addSubview(lower);
    testsupport::IncrementalScreen screen;
    // Nothing may be stale before the colours change, or the later finding would prove nothing.
    EXPECT_FALSE(screen.staleness());

    upper->color = Color::blue();
    lower->color = Color::blue();
    screen.frame();
    const auto stale = screen.staleness();
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->area, Rect(100, 40, 30, 20));
    const std::string& report = stale->report;
    // The pixel is in device pixels at scale 2, so the point (100, 40) becomes (200, 80). The
    // colours are written alpha first: ffff0000 is opaque red, ff0000ff opaque blue.
    EXPECT_THAT(report, HasSubstr("stale paint at [(100, 40) (30 x 20)] (screen points): "
                                  "pixel (200, 80) kept ffff0000, painted whole ff0000ff"));
    const auto swatchLine = report.find("#upper at [(100, 40) (30 x 20)]");
    const auto rootLine = report.find("ui::Window at [(0, 0) (667 x 375)]");
    ASSERT_NE(swatchLine, std::string::npos) << report;
    ASSERT_NE(rootLine, std::string::npos) << report;
    EXPECT_LT(swatchLine, rootLine) << report;
    EXPECT_THAT(report, testing::Not(HasSubstr("#lower"))) << "only the first stale area";

    // Both swatches need marking: lower was stale too, though the report left it out, and would be
    // found next.
    upper->setNeedsDisplay();
    lower->setNeedsDisplay();
    screen.frame();
    EXPECT_FALSE(screen.staleness());
}

// A pixel that is more than two levels off in any channel is stale wherever it lies
// in the picture, up to the last pixel of the bottom right corner; two levels are
// the rounding of clipped painting, no difference.
TEST_F(RepaintCheckTest, FindsStalePaintOfMoreThanTwoLevelsAnywhereInThePicture) {
    struct Case {
        const char* what;
        Rect frame;
        Color from, to;
        bool stale;
    };
    // At scale 2 the last case covers one pixel, (1333, 749), of a 1334 x 750 picture.
    const Case cases[] = {
        {"two levels off in red", {10, 10, 40, 30}, Color::rgb(100, 100, 100), Color::rgb(102, 100, 100), false},
        {"three levels off in red", {10, 10, 40, 30}, Color::rgb(100, 100, 100), Color::rgb(103, 100, 100), true},
        {"thirty levels off in blue", {200, 150, 40, 30}, Color::rgb(100, 100, 100), Color::rgb(100, 100, 130),
         true},
        {"in the right half of the screen", {600, 100, 40, 30}, Color::red(), Color::blue(), true},
        {"the last pixel, at the bottom right corner", {666.5, 374.5, 0.5, 0.5}, Color::red(), Color::blue(), true},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        auto window = makeKeyWindow();
        auto patch = swatch(c.frame, "patch");
        patch->color = c.from;
        window->addSubview(patch);
        // The screen must be made while the patch still has its first colour, since that is the
        // paint that goes stale.
        testsupport::IncrementalScreen screen;
        patch->color = c.to;
        screen.frame();
        const auto stale = screen.staleness();
        EXPECT_EQ(stale.has_value(), c.stale) << c.what << (stale ? ": " + stale->report : std::string());
        if (stale && c.stale) {
            EXPECT_EQ(stale->area, c.frame) << c.what;
        }
    }
}

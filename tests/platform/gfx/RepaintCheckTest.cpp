#include "platform/gfx/RepaintCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Drawing.h"
#include "platform/ui/View.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using testing::HasSubstr;
using ui::Color;
using ui::Rect;

namespace {

// A patch of colour whose colour changes without marking anything: the stale
// paint that the check is for.
class Swatch : public ui::View {
public:
    using View::View;
    void draw(cairo_t* cr) const override { ui::Drawing::fillRect(cr, bounds(), color); }
    Color color = Color::red();
};

std::shared_ptr<Swatch> swatch(Rect frame, const char* id) {
    auto view = std::make_shared<Swatch>(frame);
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
    EXPECT_FALSE(screen.staleness());

    upper->color = Color::blue();
    lower->color = Color::blue();
    screen.frame();
    const auto stale = screen.staleness();
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->area, Rect(100, 40, 30, 20));
    const std::string& report = stale->report;
    EXPECT_THAT(report, HasSubstr("stale paint at [(100, 40) (30 x 20)] (screen points): "
                                  "pixel (200, 80) kept ffff0000, painted whole ff0000ff"));
    const auto swatchLine = report.find("#upper at [(100, 40) (30 x 20)]");
    const auto rootLine = report.find("ui::Window at [(0, 0) (667 x 375)]");
    ASSERT_NE(swatchLine, std::string::npos) << report;
    ASSERT_NE(rootLine, std::string::npos) << report;
    EXPECT_LT(swatchLine, rootLine) << report;
    EXPECT_THAT(report, testing::Not(HasSubstr("#lower"))) << "only the first stale area";

    upper->setNeedsDisplay();
    lower->setNeedsDisplay();
    screen.frame();
    EXPECT_FALSE(screen.staleness());
}

#include "platform/ui/NavigationBar.h"

#include <gtest/gtest.h>

#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::Rect;

class NavigationBarTest : public testsupport::UiTest {};

// The bar paints outside its bounds: its colour in the strip above it (the status
// bar's place) and its line just below it. A repaint of a neighbour that marks only
// its own area paints those parts of the bar again too.
TEST_F(NavigationBarTest, TheStripAboveAndTheLineBelowSurviveARepaintOfTheirNeighbours) {
    struct Case {
        const char* what;
        Rect neighbour;  // under the bar, in the window
    };
    const Case cases[] = {
        {"the content just below the bar", {0, 64, 667, 40}},
        {"the view behind the strip above the bar", {0, 0, 667, 20}},
    };
    for (const Case& c : cases) {
        auto window = makeKeyWindow();
        auto neighbour = std::make_shared<ui::View>(c.neighbour);
        neighbour->setBackgroundColor(Color::white());
        window->addSubview(neighbour);
        auto bar = std::make_shared<ui::NavigationBar>();
        bar->setFrame({0, 20, 667, ui::NavigationBar::kHeight});
        bar->setBarTintColor(Color::blue());
        window->addSubview(bar);
        testsupport::IncrementalScreen screen;
        ASSERT_FALSE(screen.staleness()) << c.what;

        neighbour->setBackgroundColor(Color::red());
        screen.frame();
        const auto stale = screen.staleness();
        EXPECT_FALSE(stale) << c.what << ": " << stale->report;
        testsupport::closeAllWindows();
    }
}

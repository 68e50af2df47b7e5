#include "platform/gfx/ScreenCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/gfx/RepaintCheck.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::Rect;
using ui::View;

class ScreenCanvasTest : public testsupport::UiTest {};

// On a window that paints no background, the picture is transparent where no view
// paints: a repaint clears the area it repaints before it paints the views there, so
// a view that moves away leaves nothing and a translucent view painted again over
// itself does not grow darker.
TEST_F(ScreenCanvasTest, ARepaintClearsItsAreaOnASeeThroughWindow) {
    struct Case {
        const char* what;
        std::function<void(View&)> change;
    };
    const Case cases[] = {
        {"an opaque view moves away", [](View& v) { v.setCenter({400, 250}); }},
        {"a translucent view is painted again in place", [](View& v) { v.setNeedsDisplay(); }},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        auto window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        auto view = std::make_shared<View>(Rect(100, 80, 120, 90));
        view->setBackgroundColor(Color::rgb(255, 0, 0, 0.5));
        window->addSubview(view);
        gfx::ScreenCanvas canvas;
        const ui::Size screen = ui::Screen::bounds().size;
        canvas.repaint(ui::DirtyRegion::take(), screen, 2);
        ASSERT_FALSE(gfx::RepaintCheck::compare(canvas)) << c.what << ", painted whole";

        c.change(*view);
        canvas.repaint(ui::DirtyRegion::take(), screen, 2);
        const auto stale = gfx::RepaintCheck::compare(canvas);
        EXPECT_FALSE(stale) << c.what << ": " << stale->report;
    }
}

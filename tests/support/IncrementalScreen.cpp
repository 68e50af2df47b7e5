/*
 * Paints the screen frame by frame from the marked changes and compares the kept picture with a
 * full painting.
 */
#include "tests/support/IncrementalScreen.h"

#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace testsupport {
IncrementalScreen::IncrementalScreen(int scale) : scale_(scale) {
    // Discards marks left from before, so that they do not count as changes of this screen.
    ui::DirtyRegion::take();
    frame();
}

std::vector<ui::Rect> IncrementalScreen::frame() {
    // Layout and animations come before take(), so that the changes they mark are painted in this
    // frame and not the next.
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    ui::DirtyRegion::markAnimationFrames();
    std::vector<ui::Rect> repainted;
    for (const cairo_rectangle_int_t& r : canvas_.repaint(ui::DirtyRegion::take(), ui::Screen::bounds().size, scale_)) {
        repainted.push_back({double(r.x), double(r.y), double(r.width), double(r.height)});
    }
    return repainted;
}

std::optional<gfx::RepaintCheck::Difference> IncrementalScreen::staleness() const {
    return gfx::RepaintCheck::compare(canvas_);
}

}  // namespace testsupport

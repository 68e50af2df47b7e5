#include "tests/support/IncrementalScreen.h"

#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace testsupport {
namespace {

constexpr int kScale = 2;

}  // namespace

IncrementalScreen::IncrementalScreen() {
    ui::DirtyRegion::take();
    frame();
}

void IncrementalScreen::frame() {
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    ui::DirtyRegion::markAnimationFrames();
    canvas_.repaint(ui::DirtyRegion::take(), ui::Screen::bounds().size, kScale);
}

std::optional<gfx::RepaintCheck::Difference> IncrementalScreen::staleness() const {
    return gfx::RepaintCheck::compare(canvas_);
}

}  // namespace testsupport

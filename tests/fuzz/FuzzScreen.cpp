#include "tests/fuzz/FuzzScreen.h"

#include <cairo.h>

#include "platform/gfx/Painter.h"
#include "platform/ui/Control.h"
#include "platform/ui/ReusableCell.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace fuzz {

namespace {

// Small enough to paint quickly, large enough that every view is drawn.
constexpr double kPaintScale = 0.25;

void collect(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::View>>& found) {
    if (view->isHidden() || !view->isUserInteractionEnabled()) return;
    const auto control = std::dynamic_pointer_cast<ui::Control>(view);
    if ((control && control->isEnabled()) || std::dynamic_pointer_cast<ui::ReusableCell>(view) ||
        !view->gestureRecognizers().empty()) {
        found.push_back(view);
    }
    for (const auto& sub : view->subviews()) collect(sub, found);
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> tappableViews() {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& window : ui::Window::windows()) collect(window, found);
    return found;
}

void tapOne(const std::vector<std::shared_ptr<ui::View>>& views, uint8_t choice) {
    if (!views.empty()) testsupport::tap(views[choice % views.size()]);
}

void paintScreen() {
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    cairo_surface_destroy(gfx::Painter::renderScreen(kPaintScale));
}

}  // namespace fuzz

#include "tests/fuzz/FuzzScreen.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <vector>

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

// The tappable views, back to front.
std::vector<std::shared_ptr<ui::View>> tappableViews() {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& window : ui::Window::windows()) collect(window, found);
    return found;
}

}  // namespace

void tapEverything(size_t maxTaps, const std::function<void()>& between) {
    // Held until the end, so that a view freed on the way cannot come back as
    // another at the same address.
    std::vector<std::shared_ptr<ui::View>> tapped;
    while (tapped.size() < maxTaps) {
        const std::vector<std::shared_ptr<ui::View>> views = tappableViews();
        const auto next = std::find_if(views.begin(), views.end(), [&tapped](const auto& view) {
            return std::find(tapped.begin(), tapped.end(), view) == tapped.end();
        });
        if (next == views.end()) return;
        tapped.push_back(*next);
        testsupport::tap(*next);
        between();
    }
}

void paintScreen() {
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    cairo_surface_destroy(gfx::Painter::renderScreen(kPaintScale));
}

}  // namespace fuzz

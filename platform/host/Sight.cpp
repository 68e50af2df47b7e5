#include "platform/host/Sight.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gfx/Painter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

// A pixel counts as painted over from this opacity up (a tenth): a shadow's faint
// fringe does not.
constexpr int kPaintedAlpha = 26;

// The pixels of surface that something painted over, by their opacity.
long paintedPixels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    long painted = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + long(y) * stride);
        for (int x = 0; x < width; ++x) painted += int(row[x] >> 24) >= kPaintedAlpha;
    }
    return painted;
}

void applyTransform(cairo_t* cr, const ui::AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
}

// Maps view's bounds coordinates to the screen's: through each view up to the
// window, whose own coordinates are its bounds', then from the window's bounds to
// its place on the screen.
ui::AffineTransform toScreen(const ui::View& view, const ui::Window& window) {
    ui::AffineTransform t;
    for (const ui::View* v = &view; v->superviewPointer(); v = v->superviewPointer()) {
        t = t.concat(v->transformToSuperview());
    }
    const ui::Rect frame = window.frame();
    const ui::Rect bounds = window.bounds();
    return t.concat(ui::AffineTransform::translation(frame.minX() - bounds.x(), frame.minY() - bounds.y()));
}

std::shared_ptr<ui::ImageView> imageOnItsWayIn(const std::shared_ptr<ui::View>& view) {
    if (view->isHidden() || view->alpha() < 0.01) return nullptr;
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view);
        image && image->isLoadingImage() && !Sight::shownRect(*image).isEmpty()) {
        return image;
    }
    for (const auto& sub : view->subviews()) {
        if (auto loading = imageOnItsWayIn(sub)) return loading;
    }
    return nullptr;
}

}  // namespace

ui::Rect Sight::shownRect(const ui::View& view) {
    ui::Rect shown = view.convertRectToView(view.bounds(), nullptr);
    for (const ui::View* ancestor = view.superviewPointer(); ancestor; ancestor = ancestor->superviewPointer()) {
        const bool root = ancestor->superviewPointer() == nullptr;
        if (!root && !ancestor->clipsToBounds()) continue;
        shown = shown.intersection(ancestor->convertRectToView(ancestor->bounds(), nullptr));
        if (shown.isEmpty()) return {};
    }
    return shown;
}

bool Sight::liesInFront(const ui::View& view, const ui::View& target) {
    if (&view == &target || view.isDescendantOf(&target) || target.isDescendantOf(&view)) return false;
    const ui::Window* viewWindow = view.window();
    const ui::Window* targetWindow = target.window();
    if (viewWindow != targetWindow) {
        for (const auto& window : ui::Window::windows()) {  // back to front
            if (window.get() == targetWindow) return true;  // target's window lies behind
            if (window.get() == viewWindow) return false;
        }
        return false;
    }
    // Below their nearest common ancestor, the later of the two branches lies in front.
    const ui::View* viewBranch = &view;
    while (viewBranch->superviewPointer() && !target.isDescendantOf(viewBranch->superviewPointer())) {
        viewBranch = viewBranch->superviewPointer();
    }
    const ui::View* common = viewBranch->superviewPointer();
    if (!common) return false;
    const ui::View* targetBranch = &target;
    while (targetBranch->superviewPointer() != common) targetBranch = targetBranch->superviewPointer();
    for (const auto& sub : common->subviews()) {  // back to front
        if (sub.get() == targetBranch) return true;
        if (sub.get() == viewBranch) return false;
    }
    return false;
}

std::shared_ptr<ui::View> Sight::coverOver(const ui::View& target, const ui::Rect& area) {
    const ui::Window* window = target.window();
    if (!window || area.isEmpty()) return nullptr;
    // What lies in front, each with the view whose coordinates it is painted in:
    // the later subviews of target's ancestors, then the windows above target's.
    std::vector<std::pair<std::shared_ptr<ui::View>, const ui::View*>> front;
    for (const ui::View* branch = &target; branch->superviewPointer(); branch = branch->superviewPointer()) {
        const ui::View* parent = branch->superviewPointer();
        bool after = false;
        for (const auto& sub : parent->subviews()) {
            if (after) front.emplace_back(sub, parent);
            after = after || sub.get() == branch;
        }
    }
    bool above = false;
    for (const auto& other : ui::Window::windows()) {
        if (above) front.emplace_back(other, nullptr);
        above = above || other.get() == window;
    }
    if (front.empty()) return nullptr;

    // Paint it all over a clear surface of area, one by one, counting the pixels
    // each paints over that were clear.
    const ui::Rect onScreen = toScreen(*window, *window).apply(area);
    const int width = std::max(1, int(std::ceil(onScreen.width())));
    const int height = std::max(1, int(std::ceil(onScreen.height())));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    std::shared_ptr<ui::View> most;
    long mostPixels = 0, painted = 0;
    for (const auto& [view, parent] : front) {
        cairo_save(cr);
        cairo_translate(cr, -onScreen.x(), -onScreen.y());
        if (parent) applyTransform(cr, toScreen(*parent, *window));
        gfx::Painter::paint(cr, *view);
        cairo_restore(cr);
        const long now = paintedPixels(surface);
        if (now - painted > mostPixels) {
            most = view;
            mostPixels = now - painted;
        }
        painted = now;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return painted > kCoveredShare * width * height ? most : nullptr;
}

std::shared_ptr<ui::ImageView> Sight::imageOnItsWay() {
    for (const auto& window : ui::Window::windows()) {
        if (auto loading = imageOnItsWayIn(window)) return loading;
    }
    return nullptr;
}

}  // namespace host

#include "platform/host/Sight.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gfx/Painter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

// A pixel counts as painted over from this opacity up (a tenth): a shadow's faint
// fringe does not.
constexpr int kPaintedAlpha = 26;

// Whether a pixel of an ARGB surface is painted, at a tenth of opacity or more.
bool painted(const unsigned char* data, int stride, int x, int y) {
    return int(reinterpret_cast<const uint32_t*>(data + long(y) * stride)[x] >> 24) >= kPaintedAlpha;
}

// The pixels of over painted where mask is painted, or everywhere when mask paints
// nothing (a clear target, a page's text).
long paintedOver(cairo_surface_t* over, cairo_surface_t* mask, bool wholeArea) {
    cairo_surface_flush(over);
    const unsigned char* overData = cairo_image_surface_get_data(over);
    const unsigned char* maskData = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(over);
    const int width = cairo_image_surface_get_width(over);
    const int height = cairo_image_surface_get_height(over);
    long count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            count += painted(overData, stride, x, y) && (wholeArea || painted(maskData, stride, x, y));
        }
    }
    return count;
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
        image && image->isLoadingImage() && !Sight::seenRect(*image).isEmpty()) {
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

ui::Rect Sight::seenRect(const ui::View& view) {
    ui::Presentation shown = ui::Presentation::of(view);
    if (shown.alpha < 0.01) return {};
    ui::Rect seen = shown.bounds;
    for (const ui::View* v = &view; v->superviewPointer(); v = v->superviewPointer()) {
        seen = shown.transformToSuperview(v->layer().anchorPoint).apply(seen);
        const ui::View* parent = v->superviewPointer();
        shown = ui::Presentation::of(*parent);
        if (shown.alpha < 0.01) return {};
        // The window's own coordinates are those of its bounds.
        if (!parent->superviewPointer() || parent->clipsToBounds()) seen = seen.intersection(shown.bounds);
        if (seen.isEmpty()) return {};
    }
    return seen;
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

    // What target paints of area, over a clear surface: the cover is measured where
    // it paints over that (a label's glyphs, not the rest of its frame that a
    // neighbour's separator crosses), or over all of area when target paints
    // nothing there. Then what lies in front, one by one over another clear
    // surface, counting the pixels of target's each paints over.
    // A page that shows in its own widget counts by its view's background alone.
    web::WebView::PaintingUnderPages pagesLeftOut;
    const ui::Rect onScreen = toScreen(*window, *window).apply(area);
    const int width = std::max(1, int(std::ceil(onScreen.width())));
    const int height = std::max(1, int(std::ceil(onScreen.height())));
    const auto paintOn = [&onScreen, window](cairo_surface_t* surface, const ui::View& view, const ui::View* parent) {
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, -onScreen.x(), -onScreen.y());
        if (parent) applyTransform(cr, toScreen(*parent, *window));
        gfx::Painter::paint(cr, view);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    };
    cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    paintOn(own, target, target.superviewPointer());
    const long ownPixels = paintedOver(own, own, false);
    const bool wholeArea = ownPixels == 0;
    const long measured = wholeArea ? long(width) * height : ownPixels;
    cairo_surface_t* over = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::shared_ptr<ui::View> most;
    long mostPixels = 0, covered = 0;
    for (const auto& [view, parent] : front) {
        paintOn(over, *view, parent);
        const long now = paintedOver(over, own, wholeArea);
        if (now - covered > mostPixels) {
            most = view;
            mostPixels = now - covered;
        }
        covered = now;
    }
    cairo_surface_destroy(over);
    cairo_surface_destroy(own);
    return covered > kCoveredShare * measured ? most : nullptr;
}

std::shared_ptr<ui::ImageView> Sight::imageOnItsWay() {
    for (const auto& window : ui::Window::windows()) {
        if (auto loading = imageOnItsWayIn(window)) return loading;
    }
    return nullptr;
}

}  // namespace host

/*
 * Keeps one Cairo image between frames and repaints only the parts asked for. A repaint first
 * decides whether the image still fits the screen's size and scale; if not, it is replaced and
 * painted whole, and the areas passed in no longer matter. Otherwise the areas become whole-point
 * rectangles that serve both as the painter's clip and as the answer to the caller.
 */
#include "platform/gfx/ScreenCanvas.h"

#include <cmath>

#include "platform/gfx/Painter.h"

namespace gfx {

ScreenCanvas::~ScreenCanvas() { clear(); }

void ScreenCanvas::clear() {
    if (surface_) cairo_surface_destroy(surface_);
    // The null pointer makes a second call harmless and tells repaint to make a new picture.
    surface_ = nullptr;
}

std::vector<cairo_rectangle_int_t> ScreenCanvas::repaint(const std::vector<ui::Rect>& areas, ui::Size size,
                                                         int scale) {
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    std::vector<cairo_rectangle_int_t> repainted;
    bool fresh = false;
    // The surface reports its size in pixels, hence the multiplication: 400 points at scale 2 must
    // match 800.
    if (!surface_ || scale != scale_ || cairo_image_surface_get_width(surface_) != width * scale ||
        cairo_image_surface_get_height(surface_) != height * scale) {
        clear();
        scale_ = scale;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
        cairo_surface_set_device_scale(surface_, scale, scale);
        repainted.push_back({0, 0, width, height});
        fresh = true;
    } else {
        for (const ui::Rect& area : areas) {
            // Cutting to the picture comes before rounding outwards. An area from 10.3 to 14.5
            // becomes 10 to 15, and since the picture's edges are whole points, rounding cannot
            // leave it.
            const ui::Rect on = area.intersection({0, 0, double(width), double(height)});
            if (on.isEmpty()) continue;
            const int x0 = static_cast<int>(std::floor(on.minX())), y0 = static_cast<int>(std::floor(on.minY()));
            const int x1 = static_cast<int>(std::ceil(on.maxX())), y1 = static_cast<int>(std::ceil(on.maxY()));
            repainted.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    // Areas that are all empty or off the screen leave the picture untouched, and the caller gets
    // an empty list.
    if (repainted.empty()) return repainted;
    std::vector<ui::Rect> clip;
    for (const cairo_rectangle_int_t& r : repainted) {
        clip.push_back({double(r.x), double(r.y), double(r.width), double(r.height)});
    }
    cairo_t* cr = cairo_create(surface_);
    // A new surface starts out transparent; clearing it would only touch every
    // page of its memory, a page fault each, where no view draws.
    Painter::repaintWindows(cr, clip, !fresh);
    cairo_destroy(cr);
    return repainted;
}

void ScreenCanvas::repaintWhole() {
    if (!surface_) return;
    const double width = cairo_image_surface_get_width(surface_) / double(scale_);
    const double height = cairo_image_surface_get_height(surface_) / double(scale_);
    cairo_t* cr = cairo_create(surface_);
    // The old paint is still there, so the painter's default clearing is kept; otherwise
    // translucent views would blend over their earlier selves.
    Painter::repaintWindows(cr, {{0, 0, width, height}});
    cairo_destroy(cr);
}

}  // namespace gfx

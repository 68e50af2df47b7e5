#include "platform/ui/TextRaster.h"

#include <cmath>

#include "platform/ui/Drawing.h"

namespace ui {
namespace {

// Pixels on a side beyond which text is drawn directly instead of kept.
constexpr double kMaxSide = 4096;

}  // namespace

TextRaster::~TextRaster() { clear(); }

void TextRaster::clear() {
    if (bitmap_) cairo_surface_destroy(bitmap_);
    bitmap_ = nullptr;
}

void TextRaster::paint(cairo_t* cr, const Rect& area, const std::function<void(cairo_t*)>& draw) {
    cairo_matrix_t m;
    const bool plain = Drawing::pixelMatrix(cr, m);
    const double x = area.x() * m.xx + m.x0, y = area.y() * m.yy + m.y0;
    const double left = std::floor(x), top = std::floor(y);
    const double width = std::ceil(x + area.width() * m.xx) - left, height = std::ceil(y + area.height() * m.yy) - top;
    if (!plain || !std::isfinite(x) || !std::isfinite(y) || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide) {
        cairo_save(cr);
        cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
        cairo_clip(cr);
        draw(cr);
        cairo_restore(cr);
        return;
    }
    const std::array<double, 8> key{area.x(), area.y(), area.width(), area.height(), m.xx, m.yy, x - left, y - top};
    if (bitmap_ && key != key_) clear();
    if (!bitmap_) {
        bitmap_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
        // The user space of cr, moved so that the bitmap's corner is the pixel
        // grid's point (left, top).
        cairo_t* c = cairo_create(bitmap_);
        cairo_matrix_t placed = m;
        placed.x0 -= left;
        placed.y0 -= top;
        cairo_set_matrix(c, &placed);
        cairo_rectangle(c, area.x(), area.y(), area.width(), area.height());
        cairo_clip(c);
        draw(c);
        cairo_destroy(c);
        cairo_surface_flush(bitmap_);
        key_ = key;
    }
    // The bitmap's pixels back on the pixels they were drawn for.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(bitmap_);
    cairo_matrix_t toBitmap = m;
    toBitmap.x0 -= left;
    toBitmap.y0 -= top;
    cairo_pattern_set_matrix(pattern, &toBitmap);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace ui

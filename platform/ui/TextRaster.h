#pragma once

#include <cairo.h>

#include <array>
#include <functional>

#include "platform/ui/Geometry.h"

namespace ui {

// A bitmap of drawn text, kept for the area, scale and place on the pixel grid it
// was drawn for. Text with shadows, outlines or a pattern fill costs many glyph
// fills per paint, and a label shows the same text over many paints; the bitmap is
// composited instead, and made again when the area, the scale or the offset from
// the pixel grid changes. Its owner clears it when what it draws changes. Main
// thread only.
class TextRaster {
public:
    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Paints what draw paints on cr, clipped to area (in cr's user space), through
    // the bitmap: made by draw when there is none or it was made for another area,
    // scale or offset from the pixel grid. Draws directly when cr's transform turns
    // or mirrors, or the area is too big to keep.
    void paint(cairo_t* cr, const Rect& area, const std::function<void(cairo_t*)>& draw);
    // Drops the bitmap: what draw paints has changed.
    void clear();
    bool holdsBitmap() const { return bitmap_ != nullptr; }

private:
    cairo_surface_t* bitmap_ = nullptr;
    // The area (x, y, width, height), the scale to pixels (x, y) and the area's
    // offset from the pixel grid (x, y) the bitmap was made for.
    std::array<double, 8> key_{};
};

}  // namespace ui

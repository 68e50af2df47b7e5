#pragma once

#include <cairo.h>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

// Small Cairo helpers shared by the painter and by views that draw their content.
class Drawing {
public:
    static void setColor(cairo_t* cr, const Color& color);
    // A rectangle path whose chosen corners (Corner bits) are rounded by radius.
    static void roundedRectPath(cairo_t* cr, const Rect& rect, double radius, unsigned corners = 15);
    static void fillRect(cairo_t* cr, const Rect& rect, const Color& color, double radius = 0);
    // A line of the given width between two points.
    static void line(cairo_t* cr, Point from, Point to, const Color& color, double width);
    // The transform from cr's user space to the pixels of the surface it draws on
    // (its matrix, then the surface's device scale); true when it is a plain scale
    // and offset, as bitmaps kept for a place on the pixel grid need, false when it
    // turns or mirrors.
    static bool pixelMatrix(cairo_t* cr, cairo_matrix_t& matrix);
    // Paints pattern over cr's clip, or uses it as the mask of cr's current source
    // when masked is set (a tinted image), then lets go of the pattern.
    static void paintPattern(cairo_t* cr, cairo_pattern_t* pattern, bool masked);
    // A pattern of the part of an image surface given in its pixels, which samples
    // nothing outside the part. A part that is the whole image is the image itself:
    // Cairo copies a part that a smoothing filter or padding reaches past before it
    // draws it, which for a large background is a fresh copy of all its pixels.
    static cairo_pattern_t* partPattern(cairo_surface_t* image, const Rect& part);
};

}  // namespace ui

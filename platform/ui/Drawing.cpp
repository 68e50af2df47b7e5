/*
 * Wraps Cairo calls for colours, rounded paths, fills, lines and image patterns. The fill and line
 * helpers start a new path and leave their colour as the context's source, so a caller with a path
 * or source of its own sets it again afterwards. partPattern hands its caller a reference to a new
 * pattern, which paintPattern releases.
 */
#include "platform/ui/Drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Layer.h"

namespace ui {

void Drawing::setColor(cairo_t* cr, const Color& color) { cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a); }

void Drawing::roundedRectPath(cairo_t* cr, const Rect& rect, double radius, unsigned corners) {
    const double x = rect.minX(), y = rect.minY(), w = rect.width(), h = rect.height();
    // The radius is capped at half the shorter side, so opposite arcs can't overlap: 30 on a 100 x
    // 40 rectangle becomes 20.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    // Without a fresh sub-path the first arc would be joined by a line to whatever point the path
    // ended on before.
    cairo_new_sub_path(cr);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Adds a quarter arc from angle a0 around (cx, cy), or a line to the sharp corner (px, py).
    // Cairo joins each arc to the point before it, which draws the straight sides, so the corners
    // must come in order around the rectangle.
    auto corner = [&](unsigned bit, double cx, double cy, double a0, double px, double py) {
        if (corners & bit) cairo_arc(cr, cx, cy, r, a0, a0 + M_PI / 2);
        else cairo_line_to(cr, px, py);
    };
    corner(kCornerTopRight, x + w - r, y + r, -M_PI / 2, x + w, y);
    corner(kCornerBottomRight, x + w - r, y + h - r, 0, x + w, y + h);
    corner(kCornerBottomLeft, x + r, y + h - r, M_PI / 2, x, y + h);
    corner(kCornerTopLeft, x + r, y + r, M_PI, x, y);
    cairo_close_path(cr);
}

void Drawing::fillRect(cairo_t* cr, const Rect& rect, const Color& color, double radius) {
    if (color.isClear()) return;
    cairo_new_path(cr);
    roundedRectPath(cr, rect, radius);
    setColor(cr, color);
    cairo_fill(cr);
}

void Drawing::line(cairo_t* cr, Point from, Point to, const Color& color, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_line_width(cr, width);
    setColor(cr, color);
    cairo_stroke(cr);
}

bool Drawing::pixelMatrix(cairo_t* cr, cairo_matrix_t& matrix) {
    cairo_get_matrix(cr, &matrix);
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(cairo_get_group_target(cr), &scaleX, &scaleY);
    // Device scale applies after the matrix, so it multiplies the whole x row, offset included,
    // and likewise the y row: xx 2 at device scale 2 gives 4.
    matrix.xx *= scaleX;
    matrix.xy *= scaleX;
    matrix.x0 *= scaleX;
    matrix.yx *= scaleY;
    matrix.yy *= scaleY;
    matrix.y0 *= scaleY;
    return matrix.xy == 0 && matrix.yx == 0 && matrix.xx > 0 && matrix.yy > 0;
}

void Drawing::paintPattern(cairo_t* cr, cairo_pattern_t* pattern, bool masked) {
    if (masked) {
        // The mask takes its colour from the current source, so the caller sets that first.
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(pattern);
}

cairo_pattern_t* Drawing::partPattern(cairo_surface_t* image, const Rect& part) {
    const bool whole = cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE && part.x() == 0 && part.y() == 0 &&
                       part.width() == cairo_image_surface_get_width(image) &&
                       part.height() == cairo_image_surface_get_height(image);
    if (whole) return cairo_pattern_create_for_surface(image);
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(image, part.x(), part.y(), part.width(), part.height());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub);
    // The pattern holds its own reference to the sub-surface, so this one can go.
    cairo_surface_destroy(sub);
    return pattern;
}

}  // namespace ui

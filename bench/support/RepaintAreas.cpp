/*
 * Turns the areas into a single cairo clip that bounds both the clearing and the window painting
 * that follows.
 */
#include "bench/support/RepaintAreas.h"

#include "platform/gfx/Painter.h"
#include "platform/ui/Window.h"

void repaintAreas(cairo_t* cr, const std::vector<ui::Rect>& areas) {
    for (const ui::Rect& r : areas) cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    // Back to normal blending; under CLEAR the windows' own drawing would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    gfx::Painter::paintWindows(cr, ui::Window::windows());
}

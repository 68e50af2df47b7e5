/*
 * Paints a button's edge hairlines after Button::draw() has run; the setters store a value and
 * request a redraw, and the line rectangles are worked out from the current bounds at each draw.
 */
#include "platform/ui/EdgeLineButton.h"

#include <algorithm>

#include "platform/ui/Drawing.h"
#include "platform/ui/Screen.h"

namespace ui {

void EdgeLineButton::setLineEdges(unsigned edges) {
    lineEdges_ = edges;
    setNeedsDisplay();
}

void EdgeLineButton::setLineColor(const Color& color) {
    lineColor_ = color;
    setNeedsDisplay();
}

double EdgeLineButton::lineWidth() {
    const double scale = Screen::scale();
    return scale > 0 ? 1 / scale : 1;
}

std::vector<Rect> EdgeLineButton::lineRects() const {
    const Rect b = bounds();
    const double width = lineWidth();
    const double height = std::min(kLineHeight, b.height());
    // In a button 44 points high the 22 point line starts 11 below the top; in one 10 high it
    // shrinks to 10 and starts at the top.
    const double top = b.y() + (b.height() - height) / 2;
    std::vector<Rect> rects;
    if (lineEdges_ & kLineEdgeLeft) rects.push_back({b.x(), top, width, height});
    if (lineEdges_ & kLineEdgeRight) rects.push_back({b.maxX() - width, top, width, height});
    return rects;
}

void EdgeLineButton::draw(cairo_t* cr) const {
    Button::draw(cr);
    for (const Rect& line : lineRects()) Drawing::fillRect(cr, line, lineColor_);
}

}  // namespace ui

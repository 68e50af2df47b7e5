#pragma once

#include <vector>

#include "platform/ui/Button.h"

namespace ui {

// A button that draws a hairline, one device pixel wide and kLineHeight tall (at
// most its own height), centred vertically at its left edge, its right edge or
// both, under its title and image.
class EdgeLineButton : public Button {
public:
    enum LineEdge : unsigned { kLineEdgeNone = 0, kLineEdgeLeft = 1 << 0, kLineEdgeRight = 1 << 1 };
    static constexpr double kLineHeight = 22;

    using Button::Button;

    unsigned lineEdges() const { return lineEdges_; }
    void setLineEdges(unsigned edges);
    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& color);
    // 1 / the screen's scale.
    static double lineWidth();
    // Where the lines go, in bounds coordinates: left first.
    std::vector<Rect> lineRects() const;

    void draw(cairo_t* cr) const override;

private:
    unsigned lineEdges_ = kLineEdgeNone;
    Color lineColor_ = Color::rgb(209, 209, 209);
};

}  // namespace ui

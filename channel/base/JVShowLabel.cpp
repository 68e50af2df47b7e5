#include "channel/base/JVShowLabel.h"

#include <algorithm>
#include <cmath>

void JVShowLabel::setFrame(ui::Rect frame) {
    x_ = frame.x();
    y_ = frame.y();
    width_ = frame.width();
    setNumberOfLines(0);
    ui::Label::setFrame(frame);
}

void JVShowLabel::setText(const std::string& text) {
    setNumberOfLines(0);
    ui::Label::setText(text);
    const double line = font().lineHeight();
    ui::Label::setFrame({x_, y_, width_, line});
    // Measured by the label, which keeps what it measured of a long text: drawn at
    // that width, the text is not laid out again.
    const double height = text.empty() ? 0 : sizeThatFits({std::max(0.0, w), 0}).height;
    maxHeight = static_cast<int>(std::ceil(height));
    rows = line > 0 ? static_cast<int>(maxHeight / line) : 0;
}

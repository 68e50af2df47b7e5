#include "channel/base/JVShowLabel.h"

#include <cmath>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"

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
    const double height = text.empty() ? 0 : ui::TextLayout::boundingSize(ui::AttributedString(text), std::max(0.0, w), font()).height;
    maxHeight = static_cast<int>(std::ceil(height));
    rows = line > 0 ? static_cast<int>(maxHeight / line) : 0;
}

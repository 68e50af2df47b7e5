#include "platform/ui/Label.h"

namespace ui {

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(const std::string& text) {
    setNeedsDisplay();
    text_ = text;
    attributedText_.reset();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    setNeedsDisplay();
    attributedText_ = std::move(text);
    text_ = attributedText_ ? attributedText_->string() : std::string();
}

TextLayout Label::textLayout(double width) const {
    TextLayout layout = attributedText_ ? TextLayout(*attributedText_, font_, textColor_)
                                        : TextLayout(text_, font_, textColor_);
    layout.setWidth(width);
    layout.setNumberOfLines(numberOfLines_);
    layout.setAlignment(textAlignment_);
    layout.setLineBreakMode(lineBreakMode_);
    return layout;
}

Size Label::sizeThatFits(Size size) const {
    return textLayout(numberOfLines_ == 1 ? 0 : std::max(0.0, size.width)).size();
}

void Label::draw(cairo_t* cr) const {
    const Rect b = bounds();
    if (text_.empty() || b.width() <= 0) return;
    const TextLayout layout = textLayout(b.width());
    const Size used = layout.size();
    // Centred vertically; a text taller than the label starts at its top.
    const double y = used.height < b.height() ? b.y() + (b.height() - used.height) / 2 : b.y();
    // The label's content is its bounds, as a layer's backing store would be.
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    layout.draw(cr, {b.x(), y});
    cairo_restore(cr);
}

}  // namespace ui

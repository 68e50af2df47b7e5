#include "platform/ui/Label.h"

#include <algorithm>

namespace ui {
namespace {

// Whether a run of the text has a shadow, an outline or a pattern fill: many glyph
// fills per paint, worth keeping drawn.
bool costsManyFills(const std::optional<AttributedString>& text) {
    if (!text) return false;
    for (const auto& run : text->runs()) {
        const TextAttributes& a = run.attributes;
        if (a.shadow || a.strokeWidth.value_or(0) != 0 || a.foregroundPattern) return true;
    }
    return false;
}

}  // namespace

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(const std::string& text) {
    std::optional<AttributedString> none;
    assign(attributedText_, none);
    assign(text_, text);
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    // The same text again (a cell bound anew) keeps what is drawn.
    assign(attributedText_, text);
    text_ = attributedText_ ? attributedText_->string() : std::string();
}

TextLayout Label::textLayout(double width) const {
    TextLayout layout = wholeLayout(width);
    layout.setShownHeight(bounds().height());
    return layout;
}

TextLayout Label::wholeLayout(double width) const {
    TextLayout layout = attributedText_ ? TextLayout(*attributedText_, font_, textColor_)
                                        : TextLayout(text_, font_, textColor_);
    layout.setWidth(width);
    layout.setNumberOfLines(numberOfLines_);
    layout.setAlignment(textAlignment_);
    layout.setLineBreakMode(lineBreakMode_);
    return layout;
}

Size Label::sizeThatFits(Size size) const {
    const double width = numberOfLines_ == 1 ? 0 : std::max(0.0, size.width);
    if (text_.size() > TextLayout::kLongTextBytes) return longLayout(width, 0).size();
    return wholeLayout(width).size();
}

Size Label::sizeWithin(Size size) const {
    if (size.width <= 0 || text_.empty()) return {};
    Size fit;
    if (numberOfLines_ != 1) {
        fit = sizeThatFits(size);
    } else if (text_.size() > TextLayout::kLongTextBytes) {
        // Any height shows the one line, and a height shown lays out only what the
        // width shows of it: drawn at any height, the label keeps that layout.
        const TextLayout& line = longLayout(size.width, size.height > 0 ? size.height : font_.lineHeight());
        // A line cut at the width fills it.
        fit = line.overflowsWidth() ? Size{size.width, line.size().height} : line.size();
    } else {
        fit = wholeLayout(0).size();
    }
    return {std::min(fit.width, size.width), fit.height};
}

const TextLayout& Label::longLayout(double width, double shownHeight) const {
    if (!long_) long_ = wholeLayout(width);
    long_->setWidth(width);
    long_->setShownHeight(shownHeight);
    return *long_;
}

void Label::draw(cairo_t* cr) const {
    const Rect b = bounds();
    if (text_.empty() || b.width() <= 0) return;
    const auto drawText = [this, &b](cairo_t* c) {
        // A short text is laid out again (the text layout cache keeps it); a long
        // one's layout, only as far as the label shows it, is kept.
        std::optional<TextLayout> fresh;
        const TextLayout& layout = text_.size() > TextLayout::kLongTextBytes ? longLayout(b.width(), b.height())
                                                                             : fresh.emplace(textLayout(b.width()));
        const Size used = layout.size();
        // Centred vertically; a text taller than the label starts at its top.
        const double y = used.height < b.height() ? b.y() + (b.height() - used.height) / 2 : b.y();
        layout.draw(c, {b.x(), y});
    };
    // The label's content is its bounds, as a layer's backing store would be.
    if (costsManyFills(attributedText_)) {
        raster_.paint(cr, b, drawText);
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    drawText(cr);
    cairo_restore(cr);
}

}  // namespace ui

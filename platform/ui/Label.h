#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRaster.h"
#include "platform/ui/View.h"

namespace ui {

// A read-only text: plain (text, font, colour, alignment) or attributed, where the
// label's font, colour, alignment and line-break mode hold for what the attributed
// text leaves unset. The text is centred vertically in the bounds. As on the
// original platform, a label takes no touches unless user interaction is turned on.
//
// A long text (over TextLayout::kLongTextBytes) is laid out only as far as the
// label shows it (TextLayout::setShownHeight: no more lines than its height holds,
// a single line no longer than its width holds, cut as the whole text would be).
// The label keeps one layout of it, measured and drawn, until the text or a look
// changes; a size that changes its lines lays it out again, one that does not
// keeps it: a line measured (sizeThatFits) and drawn in a label of its whole width
// is shaped once, and so is a text drawn in a label of its whole height.
class Label : public View {
public:
    explicit Label(Rect frame = {});

    // Setting the text drops an attributed text; setting an attributed text makes
    // its characters the text.
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);

    const Font& font() const { return font_; }
    void setFont(const Font& font) {
        assign(font_, font);
    }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) {
        assign(textColor_, color);
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) {
        assign(textAlignment_, alignment);
    }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines) {
        assign(numberOfLines_, lines < 0 ? 0 : lines);
    }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode) {
        assign(lineBreakMode_, mode);
    }

    // The text laid out as the label shows it, lines wrapping at width: of a long
    // text, only as far as the label's height shows it.
    TextLayout textLayout(double width) const;
    // The text's size: one line as wide as it needs when numberOfLines is 1, else
    // wrapped at size.width.
    Size sizeThatFits(Size size) const override;
    // The text's size as sizeThatFits gives it, no wider than size.width: one line
    // longer than that is cut there, as a label of that size shows it, and of a long
    // text only what that width shows is laid out (a label sized to the room it has,
    // then drawn at that size, shapes its line once). (0, 0) for no width.
    Size sizeWithin(Size size) const;
    void draw(cairo_t* cr) const override;
    std::string accessibilityLabel() const override { return text_; }

private:
    // Sets a property the drawing depends on; a new value drops the text kept drawn
    // and laid out.
    template <class T>
    void assign(T& property, const T& value) {
        if (!(property == value)) {
            raster_.clear();
            long_.reset();
        }
        property = value;
        setNeedsDisplay();
    }
    // The whole text laid out as the label sets it, lines wrapping at width.
    TextLayout wholeLayout(double width) const;
    // The kept layout of a long text, set to wrap at width (0: one line as long as
    // it is) and show shownHeight of it (0: all of it).
    const TextLayout& longLayout(double width, double shownHeight) const;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
    int numberOfLines_ = 1;
    // Text with shadows, outlines or a pattern fill, kept drawn.
    mutable TextRaster raster_;
    // The layout of a long text, last measured or drawn.
    mutable std::optional<TextLayout> long_;
};

}  // namespace ui

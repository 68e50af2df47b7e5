#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

// Lays out a plain or attributed text with Pango, measures it and draws it. The
// font and colour given here hold where the text's runs set none. Coordinates are
// the layout's own: the first line's top-left corner is (0, 0), and lines are
// aligned within width() (within the widest line when the width is 0).
//
// Line rules: with a width, lines wrap at it unless numberOfLines is 1; a
// numberOfLines above 0 shows only that many lines, and a truncating line-break
// mode ends the last shown line with an ellipsis (at the tail, head or middle).
// Paragraph style (alignment, line spacing, first-line indent, line-break mode) is
// the one at the text's first character.
//
// Cost: a text of up to kLongTextBytes is laid out whole (and kept by the text
// layout cache). A longer one is laid out only as far as it is needed, so that it
// costs what shows of it: with a number of lines or a height shown, only the part
// those lines show (of a line that does not wrap, only what the width holds);
// otherwise in pieces of a few KB, one after another, as drawing, measuring or
// hit testing reaches them, each ending its lines where the whole text would. Its
// cost grows with its length, and a drawing lays out only the pieces down to the
// bottom of the area drawn. The pieces keep their measures; only the last few
// drawn keep their Pango layouts. A drawing draws only the lines, and of a line
// far wider than the area drawn only the glyphs, that reach into that area; a
// layout kept keeps its size and where its runs are, so that drawing it again
// costs what shows of it. An owner that shows a long text keeps its TextLayout
// while it shows it (Label, TextView). The layout of a long text's shown part, or
// of its whole line, is shared by every TextLayout that holds one of the same
// text, part and line rules (HeldTextLayouts): a long text that many views show
// at once is shaped once.
//
// Settings may change at any time: the layout is then what a layout made with
// them from the start is. A change that leaves the lines laid out as they are
// keeps them: a long text's single line laid out whole (aligned within the
// width here) given a width that still holds it, or any height shown; a single
// line laid out for a height shown given another; a long text in pieces given a
// height shown that holds all of it.
class TextLayout {
public:
    static constexpr size_t kLongTextBytes = 4096;

    TextLayout(AttributedString text, const Font& font, const Color& color = Color::black());
    TextLayout(std::string_view text, const Font& font, const Color& color = Color::black());
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    double width() const;
    // 0: no wrapping; lines break at line feeds only.
    void setWidth(double width);
    // 0: any number.
    void setNumberOfLines(int lines);
    // The height a view shows of the text (0: all of it): of a long text, the lines
    // that start below it are left out (the first of them stays, as it decides
    // where the last shown one ends), and a line that does not wrap holds only
    // what the width shows (see the class comment).
    void setShownHeight(double height);
    // Where the text's paragraph style sets none.
    void setAlignment(TextAlignment alignment);
    void setLineBreakMode(LineBreakMode mode);
    // Merged over the attributes of every run that carries a link (a text view's
    // link colour and underline).
    void setLinkAttributes(const TextAttributes& attributes);

    // The size of the shown lines, each side rounded up to a whole point; (0, 0)
    // for an empty text.
    Size size() const;
    // The bottom of the lines laid out, rounded up to a whole point, once the text
    // is laid out down to y: the text's height (size().height) when it ends above
    // y; else a height below y. A long text laid out in pieces is laid out no
    // further than the piece that reaches below y, unless drawing, hit testing or
    // measuring went further, so that a view tells whether its text reaches below
    // what it shows at the cost of what it shows.
    double heightDownTo(double y) const;
    int lineCount() const;
    // Whether a shown line runs beyond the width: cut short at it, or wider than it
    // where nothing cuts it. False without a width.
    bool overflowsWidth() const;
    // Draws the shown lines with the layout's (0, 0) at origin.
    void draw(cairo_t* cr, Point origin) const;

    // The UTF-16 index of the character under point, none when point is on no
    // character (beside a line, below the last one).
    std::optional<size_t> characterIndexAt(Point point) const;
    // The UTF-16 index of the caret position nearest to point.
    size_t closestPosition(Point point) const;
    // Where the range starts: from its first character to its end or the end of
    // that line.
    Rect firstRectForRange(TextRange range) const;

    // The size of text set in font without a width.
    static Size sizeOfLine(std::string_view text, const Font& font);
    // The size of the text wrapped at width with any number of lines; the
    // attributes' font is the default where runs set none. With a shown height, a
    // long text is measured only as far as a view of that height shows it
    // (setShownHeight): no further than the first line that starts below it.
    static Size boundingSize(const AttributedString& text, double width, const Font& font = Font::systemFont(12),
                             double shownHeight = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui

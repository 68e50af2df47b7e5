#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/platform/ui/TestImages.h"

namespace {

using testsupport::countPixels;
using testsupport::drawn;
using testsupport::Pixel;
using testsupport::pixelAt;
using testsupport::rowsOf;
using ui::AttributedString;
using ui::Color;
using ui::Font;
using ui::LineBreakMode;
using ui::Size;
using ui::TextAlignment;
using ui::TextAttributes;
using ui::TextLayout;

const Font kFont = Font::systemFont(17);
const Color kGreen = Color::rgb(0, 255, 0);

TEST(TextLayoutTest, ChineseIsWiderThanAsManyNarrowLatinLetters) {
    const Size latin = TextLayout::sizeOfLine("iiii", kFont);
    const Size chinese = TextLayout::sizeOfLine("中文字体", kFont);
    EXPECT_GT(chinese.width, 2 * latin.width);
    EXPECT_EQ(chinese.height, latin.height);
    // Each Chinese character is about one em wide.
    EXPECT_NEAR(chinese.width, 4 * 17, 2);
}

TEST(TextLayoutTest, SizesAreWholePointsAndTheSameEveryTime) {
    // The project's fonts (DejaVu Sans, WenQuanYi Micro Hei) make these exact.
    EXPECT_EQ(TextLayout::sizeOfLine("Hello 世界", kFont), (Size{83, 20}));
    EXPECT_EQ(TextLayout::sizeOfLine("iiii", kFont), (Size{19, 20}));
    EXPECT_EQ(TextLayout::sizeOfLine("Hello 世界", kFont), TextLayout::sizeOfLine("Hello 世界", kFont));
    for (const char* text : {"a", "用户协议与隐私政策", "x y z", "剩余59秒"}) {
        const Size s = TextLayout::sizeOfLine(text, Font::systemFont(15));
        EXPECT_EQ(s.width, std::floor(s.width)) << text;
        EXPECT_EQ(s.height, std::floor(s.height)) << text;
    }
    EXPECT_EQ(TextLayout::sizeOfLine("", kFont), (Size{0, 0}));
    // A line feed starts a new line even without a width.
    EXPECT_EQ(TextLayout::sizeOfLine("a\nb", kFont).height, 2 * TextLayout::sizeOfLine("a", kFont).height);
}

TEST(TextLayoutTest, WrappingAtAWidthStacksLines) {
    const char* text = "中文中文中文中文";
    const Size line = TextLayout::sizeOfLine(text, kFont);
    TextLayout half(text, kFont);
    half.setWidth(line.width / 2 + 2);
    EXPECT_EQ(half.lineCount(), 2);
    EXPECT_EQ(half.size().height, 2 * line.height);
    EXPECT_LE(half.size().width, line.width / 2 + 2);

    const AttributedString attributed(text);
    EXPECT_EQ(TextLayout::boundingSize(attributed, line.width / 2 + 2, kFont), half.size());
    // Wide enough: one line.
    EXPECT_EQ(TextLayout::boundingSize(attributed, line.width + 1, kFont), line);
}

TEST(TextLayoutTest, NumberOfLinesLimitsWhatIsShown) {
    const std::string text = "我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，在使用我们的服务前请务必审慎阅读。";
    const double lineHeight = TextLayout::sizeOfLine("中", kFont).height;
    TextLayout all(text, kFont);
    all.setWidth(150);
    const int allLines = all.lineCount();
    ASSERT_GT(allLines, 3);
    struct Case {
        int lines;
        LineBreakMode mode;
        int expectedLines;
    };
    const Case cases[] = {
        {0, LineBreakMode::WordWrapping, allLines},
        {0, LineBreakMode::TruncatingTail, allLines},  // no limit, nothing to truncate
        {2, LineBreakMode::WordWrapping, 2},
        {2, LineBreakMode::TruncatingTail, 2},
        {1, LineBreakMode::TruncatingTail, 1},
        {1, LineBreakMode::Clipping, 1},
    };
    for (const auto& c : cases) {
        TextLayout layout(text, kFont);
        layout.setWidth(150);
        layout.setNumberOfLines(c.lines);
        layout.setLineBreakMode(c.mode);
        EXPECT_EQ(layout.lineCount(), c.expectedLines) << c.lines;
        EXPECT_NEAR(layout.size().height, c.expectedLines * lineHeight, 1) << c.lines;
    }
}

// A text of n bytes of words (and a line break now and then when paragraphs is
// set), Latin and Chinese by turns.
std::string words(size_t n, bool paragraphs = false) {
    static const char* const kWords[] = {"notice ", "维护公告，", "maintenance ", "请提前做好安排。", "reward ", "补偿礼包"};
    std::string text;
    for (size_t i = 0; text.size() < n; ++i) {
        text += kWords[i % 6];
        if (paragraphs && i % 37 == 36) text += "\n";
    }
    return text;
}

// The pixels of a layout drawn at the top left of a surface of size points,
// scrolled up by top.
std::string pixelsOf(const TextLayout& layout, int width, int height, double top = 0) {
    return rowsOf(drawn(width, height, [&](cairo_t* cr) { layout.draw(cr, {0, -top}); }).get());
}

// A long text laid out only as far as a view shows it (its height and number of
// lines, a line's width) looks as the text laid out whole: one line as Pango cuts
// the whole line, lines as a text short enough to be laid out whole that shows
// the same (its start, or its start and end, as the last line is cut). The lines a
// number of lines shows are drawn whole, also where the view's height cuts
// through the last of them.
TEST(TextLayoutTest, ALongTextShowsInAViewWhatTheWholeTextShows) {
    // Its start and end unlike its middle (the words repeat).
    const std::string longText = "公告开始：" + words(24000) + "，公告结束。";
    const size_t part = 1500;
    const std::string start = longText.substr(0, longText.find(' ', part));
    const std::string end = longText.substr(longText.rfind(' ', longText.size() - part));
    ASSERT_LE((start + end).size(), TextLayout::kLongTextBytes);
    struct Case {
        const char* name;
        int lines;
        LineBreakMode mode;
        TextAlignment alignment;
        double width, height;
        std::string same;  // a short text that shows the same; none: the whole text laid out at once
    };
    const Case cases[] = {
        {"line cut at its tail", 1, LineBreakMode::TruncatingTail, TextAlignment::Left, 300, 24, ""},
        {"line cut at its head", 1, LineBreakMode::TruncatingHead, TextAlignment::Left, 300, 24, ""},
        {"line cut in its middle", 1, LineBreakMode::TruncatingMiddle, TextAlignment::Center, 300, 24, ""},
        {"clipped line on the left", 1, LineBreakMode::Clipping, TextAlignment::Left, 300, 24, ""},
        {"clipped line on the right", 1, LineBreakMode::Clipping, TextAlignment::Right, 300, 24, ""},
        {"three lines cut at the tail", 3, LineBreakMode::TruncatingTail, TextAlignment::Left, 200, 80, start},
        {"three lines, the view's height through the last", 3, LineBreakMode::TruncatingTail, TextAlignment::Left,
         200, 50, start},
        {"three lines cut at the head", 3, LineBreakMode::TruncatingHead, TextAlignment::Left, 200, 80, start + end},
        {"three lines cut in the middle", 3, LineBreakMode::TruncatingMiddle, TextAlignment::Center, 200, 80,
         start + end},
        {"lines as high as the view", 0, LineBreakMode::WordWrapping, TextAlignment::Right, 200, 100, start},
        {"characters as high as the view", 0, LineBreakMode::CharWrapping, TextAlignment::Left, 200, 100, start},
    };
    for (const Case& c : cases) {
        auto layoutOf = [&](const std::string& text, double shownHeight) {
            TextLayout layout(text, kFont);
            layout.setWidth(c.width);
            layout.setNumberOfLines(c.lines);
            layout.setLineBreakMode(c.mode);
            layout.setAlignment(c.alignment);
            layout.setShownHeight(shownHeight);
            return layout;
        };
        const TextLayout shown = layoutOf(longText, c.height);
        // One line with no height shown is laid out whole.
        const TextLayout same = c.same.empty() ? layoutOf(longText, 0) : layoutOf(c.same, c.height);
        const int height = int(c.height) + (c.lines > 0 ? 40 : 0);
        // Compared whole, not printed: a picture is many bytes.
        EXPECT_TRUE(pixelsOf(shown, int(c.width), height) == pixelsOf(same, int(c.width), height)) << c.name;
        // Lines cut short measure as the whole text's; a clipped line measures as far
        // as it is laid out, beyond the view, and lines as high as the view as far as
        // the first one below it.
        if (c.lines > 0 && c.mode != LineBreakMode::Clipping) {
            EXPECT_EQ(shown.size(), same.size()) << c.name;
            EXPECT_EQ(shown.lineCount(), same.lineCount()) << c.name;
        }
    }
}

// A long text with any number of lines is laid out in pieces as it is needed; its
// lines, size, drawing and positions are those of the whole text laid out at once
// (here: laid out with more lines allowed than it has).
TEST(TextLayoutTest, ALongTextLaidOutInPiecesIsTheWholeTextLaidOutAtOnce) {
    std::string longWord;
    while (longWord.size() < 9000) longWord += char('a' + longWord.size() % 26);
    const Font small = Font::systemFont(8);
    for (const std::string& text : {words(30000, true), longWord, "开头" + longWord + words(6000)}) {
        TextLayout pieces(text, small);
        pieces.setWidth(120);
        TextLayout whole(text, small);
        whole.setWidth(120);
        whole.setNumberOfLines(1'000'000);
        ASSERT_EQ(pieces.lineCount(), whole.lineCount());
        const Size size = whole.size();
        EXPECT_EQ(pieces.size(), size);
        EXPECT_EQ(TextLayout::boundingSize(AttributedString(text), 120, small), size);
        EXPECT_EQ(pixelsOf(pieces, 120, int(size.height)), pixelsOf(whole, 120, int(size.height)));
        for (const double y : {3.0, size.height / 3, size.height / 2 + 1, size.height - 2, size.height + 5}) {
            EXPECT_EQ(pieces.characterIndexAt({40, y}), whole.characterIndexAt({40, y})) << y;
            EXPECT_EQ(pieces.closestPosition({200, y}), whole.closestPosition({200, y})) << y;
        }
        for (const size_t index : {size_t(0), size_t(777), text.size() / 2, text.size() - 3}) {
            EXPECT_EQ(pieces.firstRectForRange({index, 2}), whole.firstRectForRange({index, 2})) << index;
        }
        // Drawn in part, a long text is laid out only down to what is drawn: the
        // first lines draw as the whole text's.
        TextLayout top(text, small);
        top.setWidth(120);
        EXPECT_EQ(pixelsOf(top, 120, 60), pixelsOf(whole, 120, 60));
    }
}

// A line far wider than the area drawn draws there what it draws whole: only its
// glyphs near the area are drawn, each where the whole line puts it (runs of
// other scripts and directions, underlines and shadows included).
TEST(TextLayoutTest, ALineWiderThanTheAreaDrawnDrawsThereWhatItDrawsWhole) {
    AttributedString text(words(1500) + "مرحبا بالعالم" + words(1500));
    TextAttributes marked;
    marked.underline = true;
    marked.shadow = ui::TextShadow{Color::rgb(255, 0, 0), {2, 2}, 1};
    text.addAttributes(marked, {500, 300});
    const TextLayout line(text, kFont);
    const Size size = line.size();
    const int height = int(size.height) + 4;
    auto whole = drawn(int(size.width), height, [&](cairo_t* cr) { line.draw(cr, {0, 0}); });
    const int shownWidth = 300;
    for (const double x : {0.0, std::floor(size.width / 3), std::floor(size.width / 2) - 150, size.width - shownWidth}) {
        auto part = drawn(shownWidth, height, [&](cairo_t* cr) { line.draw(cr, {-x, 0}); });
        const auto row = [](const testsupport::Surface& s, int y, int from, int width) {
            const unsigned char* data = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
            return std::string(reinterpret_cast<const char*>(data) + 4 * from, size_t(4 * width));
        };
        int differing = 0;
        for (int y = 0; y < height; ++y) differing += row(whole, y, int(x), shownWidth) != row(part, y, 0, shownWidth);
        EXPECT_EQ(differing, 0) << "rows differing at " << x;
    }
}

// A layout whose lines are all set: a long text with more lines allowed than it
// has is laid out in one piece.
TextLayout allLines(const AttributedString& text, const Font& font, double width) {
    TextLayout layout(text, font);
    layout.setWidth(width);
    layout.setNumberOfLines(1'000'000);
    return layout;
}

// A long text drawn in part (scrolled to its middle, or a band repainted between
// two lines) draws there what the whole text drawn at once does: every line and
// every glyph's ink that reaches the area, a shadow cast down onto the next line
// or up onto the one before included, whatever piece the lines are in.
TEST(TextLayoutTest, ALongTextDrawnInPartDrawsThereWhatTheWholeTextDraws) {
    const Font small = Font::systemFont(12);
    const double width = 200;
    // Scrolled: a layout drawn first at its middle (as a notice scrolled there).
    const AttributedString notice(words(60000, true));
    const TextLayout whole = allLines(notice, small, width);
    const double height = whole.size().height;
    for (const double fraction : {0.3, 0.5, 0.97}) {
        const double top = std::floor(height * fraction);
        TextLayout scrolled(notice, small);
        scrolled.setWidth(width);
        EXPECT_TRUE(pixelsOf(scrolled, int(width), 300, top) == pixelsOf(whole, int(width), 300, top))
            << "drawn scrolled to " << top << " of " << height << " differs from the whole text drawn there";
    }
    // Repainted in bands of 3 points between lines: below one, a shadow cast down
    // from it; above one, a shadow cast up from it. One font, so lines are as high
    // as a line of it.
    std::string latin;
    for (int i = 0; latin.size() < 20000; ++i) latin += i % 40 == 39 ? "maintenance.\n" : "notice reward ";
    const double line = TextLayout::sizeOfLine("n", small).height;
    for (const double cast : {5.0, -5.0}) {
        const AttributedString text(latin, TextAttributes().withShadow({Color::rgb(255, 0, 0), {0, cast}, 0}));
        const TextLayout reference = allLines(text, small, width);
        const int shown = 80;  // lines
        auto wholeDrawing = drawn(int(width), int(line) * shown, [&](cairo_t* cr) { reference.draw(cr, {0, 0}); });
        TextLayout repainted(text, small);
        repainted.setWidth(width);
        int stale = 0;
        std::string first;
        for (int i = 1; i < shown - 1; ++i) {
            const int top = int(line) * i - (cast < 0 ? 3 : 0);
            auto band = drawn(int(width), int(line) * shown, [&](cairo_t* cr) {
                cairo_rectangle(cr, 0, top, width, 3);
                cairo_clip(cr);
                repainted.draw(cr, {0, 0});
            });
            if (rowsOf(band.get(), top, top + 3) != rowsOf(wholeDrawing.get(), top, top + 3) && stale++ == 0) {
                first = std::to_string(top);
            }
        }
        EXPECT_EQ(stale, 0) << "bands stale with a shadow cast " << cast << "; the first at " << first;
    }
}

// A layout changed after it was measured, drawn and hit tested is the layout made
// with that change from the start, whatever the change and however long the text.
TEST(TextLayoutTest, ALayoutChangedAfterUseIsTheLayoutMadeWithTheChange) {
    AttributedString shortText("我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，请务必审慎阅读。");
    shortText.addAttributes(TextAttributes().withLink("privacy://"), {4, 6});
    AttributedString longText(words(20000, true));
    longText.addAttributes(TextAttributes().withLink("privacy://"), {4, 6});
    const std::vector<std::pair<const char*, std::function<void(TextLayout&)>>> changes = {
        {"width", [](TextLayout& l) { l.setWidth(150); }},
        {"number of lines", [](TextLayout& l) { l.setNumberOfLines(2); }},
        {"shown height", [](TextLayout& l) { l.setShownHeight(45); }},
        {"alignment", [](TextLayout& l) { l.setAlignment(TextAlignment::Right); }},
        {"line break mode",
         [](TextLayout& l) {
             l.setNumberOfLines(3);
             l.setLineBreakMode(LineBreakMode::TruncatingMiddle);
         }},
        {"link attributes", [](TextLayout& l) { l.setLinkAttributes(TextAttributes().withForegroundColor(kGreen)); }},
    };
    for (const AttributedString* text : {&shortText, &longText}) {
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(std::string(name) + (text == &longText ? ", long text" : ", short text"));
            auto make = [&] {
                TextLayout layout(*text, kFont);
                layout.setWidth(250);
                return layout;
            };
            TextLayout used = make(), fresh = make();
            used.size();
            used.lineCount();
            pixelsOf(used, 250, 100);
            used.characterIndexAt({100, 30});
            change(used);
            change(fresh);
            EXPECT_EQ(used.size(), fresh.size());
            EXPECT_EQ(used.lineCount(), fresh.lineCount());
            EXPECT_EQ(used.characterIndexAt({100, 30}), fresh.characterIndexAt({100, 30}));
            EXPECT_TRUE(pixelsOf(used, 250, 100) == pixelsOf(fresh, 250, 100)) << "drawings differ";
        }
    }
}

TEST(TextLayoutTest, TruncationKeepsOneLineInsideTheWidth) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    const Size full = TextLayout::sizeOfLine(text, kFont);
    auto single = [&](LineBreakMode mode) {
        TextLayout layout(text, kFont);
        layout.setWidth(100);
        layout.setNumberOfLines(1);
        layout.setLineBreakMode(mode);
        return layout;
    };
    EXPECT_LE(single(LineBreakMode::TruncatingTail).size().width, 100);
    EXPECT_LE(single(LineBreakMode::TruncatingMiddle).size().width, 100);
    EXPECT_EQ(single(LineBreakMode::Clipping).size().width, full.width);
    // The tail keeps the start, the middle keeps both ends: the first and last
    // letters land in different places.
    auto paint = [&](LineBreakMode mode) {
        return drawn(100, 20, [&](cairo_t* cr) { single(mode).draw(cr, {0, 0}); });
    };
    auto tail = paint(LineBreakMode::TruncatingTail), middle = paint(LineBreakMode::TruncatingMiddle);
    auto ink = [](Pixel p) { return p.a > 128; };
    EXPECT_GT(countPixels(middle.get(), 85, 0, 100, 20, ink), 0);  // "9" at the right end
    EXPECT_NE(countPixels(tail.get(), 40, 0, 100, 20, ink), countPixels(middle.get(), 40, 0, 100, 20, ink));
}

TEST(TextLayoutTest, ParagraphStyleSpacesAndIndentsLines) {
    AttributedString text("第一行\n第二行");
    const Size plain = TextLayout::boundingSize(text, 0, kFont);
    ui::ParagraphStyle style;
    style.lineSpacing = 5;
    style.firstLineHeadIndent = 15;
    text.addAttributes(TextAttributes().withParagraphStyle(style), {0, 7});
    const Size styled = TextLayout::boundingSize(text, 0, kFont);
    EXPECT_EQ(styled.height, plain.height + 5);
    EXPECT_EQ(styled.width, plain.width + 15);
}

TEST(TextLayoutTest, AttachmentsTakeTheirBoundsInTheLine) {
    AttributedString text("ab");
    text.append(AttributedString::withAttachment({ui::Image::withColor(Color::red(), {30, 30}), {}}));
    const Size withImage = TextLayout::boundingSize(text, 0, kFont);
    const Size without = TextLayout::sizeOfLine("ab", kFont);
    EXPECT_NEAR(withImage.width, without.width + 30, 1);
    EXPECT_GE(withImage.height, 30);
    // Drawn on the baseline at the end of the line.
    TextLayout layout(text, kFont);
    auto surface = drawn(80, 40, [&](cairo_t* cr) { layout.draw(cr, {0, 0}); });
    const int x = int(without.width + 15), y = int(withImage.height - 10);
    EXPECT_TRUE(pixelAt(surface.get(), x, y - 5).near(Color::red())) << x << "," << y;
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheWidth) {
    struct Case {
        TextAlignment alignment;
        int lines;
        double expectedX;  // of the text's first character, for a 30 point wide "abc"
    };
    const double w = TextLayout::sizeOfLine("abc", kFont).width;
    ASSERT_GT(w, 20);
    for (int lines : {0, 1}) {
        const Case cases[] = {
            {TextAlignment::Left, lines, 0},
            {TextAlignment::Natural, lines, 0},
            {TextAlignment::Center, lines, 100 - w / 2},
            {TextAlignment::Right, lines, 200 - w},
        };
        for (const auto& c : cases) {
            TextLayout layout("abc", kFont);
            layout.setWidth(200);
            layout.setNumberOfLines(c.lines);
            layout.setAlignment(c.alignment);
            EXPECT_NEAR(layout.firstRectForRange({0, 3}).x(), c.expectedX, 1) << int(c.alignment) << " " << lines;
            EXPECT_NEAR(layout.firstRectForRange({0, 3}).width(), w, 1);
        }
    }
    // A paragraph style's alignment wins over the layout's.
    ui::ParagraphStyle style;
    style.alignment = TextAlignment::Center;
    AttributedString centred("abc", TextAttributes().withParagraphStyle(style));
    TextLayout layout(centred, kFont);
    layout.setWidth(200);
    layout.setAlignment(TextAlignment::Right);
    EXPECT_NEAR(layout.firstRectForRange({0, 3}).x(), 100 - w / 2, 1);
}

TEST(TextLayoutTest, CharacterIndexFindsTheCharacterUnderAPoint) {
    TextLayout layout("ab中文cd", kFont);
    layout.setWidth(300);
    layout.setAlignment(TextAlignment::Center);
    const ui::Rect third = layout.firstRectForRange({2, 1});
    ASSERT_GT(third.width(), 10);
    EXPECT_EQ(layout.characterIndexAt(third.center()), 2u);
    EXPECT_EQ(layout.characterIndexAt(layout.firstRectForRange({5, 1}).center()), 5u);
    EXPECT_EQ(layout.characterIndexAt({2, third.midY()}), std::nullopt);    // left of the centred line
    EXPECT_EQ(layout.characterIndexAt({third.midX(), 50}), std::nullopt);  // below it
    EXPECT_EQ(layout.characterIndexAt({third.midX(), -1}), std::nullopt);
    EXPECT_EQ(layout.closestPosition({299, 5}), 6u);
    EXPECT_EQ(layout.closestPosition({0, 5}), 0u);
    EXPECT_EQ(layout.closestPosition({third.maxX() - 1, third.midY()}), 3u);
    EXPECT_EQ(TextLayout("", kFont).characterIndexAt({0, 0}), std::nullopt);
}

TEST(TextLayoutTest, DrawsEachRunInItsOwnColour) {
    AttributedString text("XXXXXX");
    text.addAttributes(TextAttributes().withForegroundColor(Color::red()), {2, 2});
    text.addAttributes(TextAttributes().withLink("privacy://"), {4, 2});
    TextLayout layout(text, Font::systemFont(20), Color::black());
    layout.setLinkAttributes(TextAttributes().withForegroundColor(Color::blue()));
    const double charWidth = layout.firstRectForRange({0, 1}).width();
    auto surface = drawn(200, 30, [&](cairo_t* cr) { layout.draw(cr, {0, 0}); });
    auto count = [&](int firstChar, const Color& c) {
        return countPixels(surface.get(), int(firstChar * charWidth) + 1, 0, int((firstChar + 2) * charWidth) - 1, 30,
                           [&](Pixel p) { return p.near(c, 10); });
    };
    EXPECT_GT(count(0, Color::black()), 20);
    EXPECT_EQ(count(0, Color::red()), 0);
    EXPECT_GT(count(2, Color::red()), 20);
    EXPECT_EQ(count(2, Color::black()), 0);
    EXPECT_GT(count(4, Color::blue()), 20);
    EXPECT_EQ(count(4, Color::black()), 0);
}

TEST(TextLayoutTest, UnderlineAndStrikethroughDrawBarsAcrossTheRun) {
    auto rowsWithInk = [](const TextAttributes& attributes) {
        // Blanks have no ink of their own: every inked row is a bar.
        TextLayout plain(AttributedString("    ", attributes), Font::systemFont(20));
        auto surface = drawn(100, 30, [&](cairo_t* cr) { plain.draw(cr, {0, 0}); });
        return countPixels(surface.get(), 20, 0, 21, 30, [](Pixel p) { return p.a > 100; });
    };
    EXPECT_EQ(rowsWithInk({}), 0);
    EXPECT_GT(rowsWithInk(TextAttributes().withUnderline()), 0);
    EXPECT_GT(rowsWithInk(TextAttributes().withStrikethrough()), 0);
    EXPECT_GT(rowsWithInk(TextAttributes().withUnderline().withStrikethrough()),
              rowsWithInk(TextAttributes().withUnderline()));
}

TEST(TextLayoutTest, StrokeOutlinesOrFillsAndOutlines) {
    // A full block glyph: its middle is inside the outline.
    auto paint = [](double stroke) {
        AttributedString text("\u2588", TextAttributes().withForegroundColor(Color::black()).withStroke(stroke, Color::red()));
        TextLayout layout(text, Font::systemFont(40));
        return drawn(60, 60, [&](cairo_t* cr) { layout.draw(cr, {0, 0}); });
    };
    auto outline = paint(6), filled = paint(-6), none = paint(0);
    const int cx = 12, cy = 24;
    EXPECT_TRUE(pixelAt(outline.get(), cx, cy).isClear());
    EXPECT_TRUE(pixelAt(filled.get(), cx, cy).near(Color::black()));
    EXPECT_TRUE(pixelAt(none.get(), cx, cy).near(Color::black()));
    auto red = [](Pixel p) { return p.near(Color::red(), 30); };
    EXPECT_GT(countPixels(outline.get(), 0, 0, 60, 60, red), 20);
    EXPECT_GT(countPixels(filled.get(), 0, 0, 60, 60, red), 20);
    EXPECT_EQ(countPixels(none.get(), 0, 0, 60, 60, red), 0);
}

TEST(TextLayoutTest, PatternFillsTheGlyphsWithTheImageTiledAtItsScale) {
    // Two points of stripes at scale 2: a red point, then a blue one.
    auto stripes = drawn(4, 1, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 2, 1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 2, 0, 2, 1);
        cairo_fill(cr);
    });
    const auto pattern = ui::Image::fromSurface(stripes.get(), 2);
    const TextAttributes filled = TextAttributes().withForegroundColor(Color::black()).withForegroundPattern(pattern);
    auto paint = [](const TextAttributes& attributes) {
        TextLayout layout(AttributedString("\u2588", attributes), Font::systemFont(40));
        return drawn(80, 60, [&](cairo_t* cr) { layout.draw(cr, {0, 0}); });
    };
    // A full block glyph: its middle is inside the outline, stripes from x = 0.
    const int cy = 24;
    auto plain = paint(filled);
    for (int x = 8; x < 16; ++x) {
        EXPECT_TRUE(pixelAt(plain.get(), x, cy).near(x % 2 ? Color::blue() : Color::red())) << x;
    }
    EXPECT_EQ(countPixels(plain.get(), 0, 0, 80, 60, [](Pixel p) { return p.near(Color::black(), 30); }), 0);

    // Stroke and shadow still apply around the pattern.
    auto outlined = paint(filled.withStroke(-6, kGreen));
    EXPECT_TRUE(pixelAt(outlined.get(), 12, cy).near(Color::red()));
    EXPECT_GT(countPixels(outlined.get(), 0, 0, 80, 60, [](Pixel p) { return p.near(kGreen, 30); }), 20);
    auto outlineOnly = paint(filled.withStroke(6, kGreen));
    EXPECT_TRUE(pixelAt(outlineOnly.get(), 12, cy).isClear());
    auto shadowed = paint(filled.withShadow({Color::black(), {40, 0}, 0}));
    EXPECT_TRUE(pixelAt(shadowed.get(), 52, cy).near(Color::black()));
    EXPECT_TRUE(pixelAt(shadowed.get(), 12, cy).near(Color::red()));
}

TEST(TextLayoutTest, ShadowIsDrawnAtItsOffset) {
    ui::TextShadow shadow{Color::blue(), {30, 0}, 0};
    TextLayout layout(AttributedString("\u2588", TextAttributes().withShadow(shadow)), Font::systemFont(20));
    auto surface = drawn(80, 30, [&](cairo_t* cr) { layout.draw(cr, {0, 0}); });
    EXPECT_TRUE(pixelAt(surface.get(), 6, 12).near(Color::black()));
    EXPECT_TRUE(pixelAt(surface.get(), 36, 12).near(Color::blue()));
    // The platform's default shadow: a third of black, three points up.
    EXPECT_EQ(ui::TextShadow{}.offset, (Size{0, -3}));
}

}  // namespace

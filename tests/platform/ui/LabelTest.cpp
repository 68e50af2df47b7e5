#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Painter.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/HeldTextLayouts.h"
#include "tests/platform/support/PaintChecks.h"
#include "tests/platform/support/PangoLayoutCount.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

namespace {

using testsupport::countPixels;
using testsupport::Pixel;
using ui::AttributedString;
using ui::Color;
using ui::Font;
using ui::FontWeight;
using ui::Label;
using ui::Rect;
using ui::Size;
using ui::TextAttributes;
using ui::TextLayout;

class LabelTest : public testsupport::UiTest {};

TEST_F(LabelTest, StartsAsOneLineOfBlackSystemTextThatTakesNoTouches) {
    Label label;
    EXPECT_EQ(label.font(), Font::systemFont(17));
    EXPECT_EQ(label.textColor(), ui::Color::black());
    EXPECT_EQ(label.numberOfLines(), 1);
    EXPECT_EQ(label.lineBreakMode(), ui::LineBreakMode::TruncatingTail);
    EXPECT_FALSE(label.isUserInteractionEnabled());
    EXPECT_TRUE(label.backgroundColor().isClear());
}

TEST_F(LabelTest, SizeThatFitsFollowsTheLineRules) {
    const std::string text = "请务必审慎阅读充分理解《用户服务协议》和《用户隐私政策》的各条款。";
    const Size oneLine = TextLayout::sizeOfLine(text, Font::systemFont(15));
    Label label;
    label.setFont(Font::systemFont(15));
    label.setText(text);
    EXPECT_EQ(label.sizeThatFits({100, 0}), oneLine);  // one line ignores the width
    label.setNumberOfLines(0);
    const Size wrapped = label.sizeThatFits({100, 0});
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 5 * oneLine.height);
    label.setNumberOfLines(2);
    EXPECT_EQ(label.sizeThatFits({100, 0}).height, 2 * oneLine.height);
    label.setFrame({0, 0, 100, 10});
    label.sizeToFit();  // wraps at its own width
    EXPECT_EQ(label.bounds().size, label.sizeThatFits({100, 0}));
    label.setText("");
    EXPECT_EQ(label.sizeThatFits({100, 0}), (Size{0, 0}));
}

TEST_F(LabelTest, TextAndAttributedTextReplaceEachOther) {
    Label label;
    label.setText("plain");
    label.setAttributedText(AttributedString("rich", TextAttributes().withFont(Font::boldSystemFont(30))));
    EXPECT_EQ(label.text(), "rich");
    EXPECT_EQ(label.accessibilityLabel(), "rich");
    // The attributed font wins over the label's where it is set.
    EXPECT_GT(label.sizeThatFits({}).height, TextLayout::sizeOfLine("rich", label.font()).height);
    label.setText("again");
    EXPECT_FALSE(label.attributedText().has_value());
    label.setAttributedText(std::nullopt);
    EXPECT_EQ(label.text(), "");
}

TEST_F(LabelTest, DrawsItsTextCentredVertically) {
    auto label = std::make_shared<Label>(ui::Rect{0, 0, 200, 60});
    label->setText("用户协议");
    label->setTextAlignment(ui::TextAlignment::Center);
    testsupport::Surface surface(gfx::Painter::render(*label, 1, false), &cairo_surface_destroy);
    auto ink = [](Pixel p) { return p.a > 100; };
    const int top = countPixels(surface.get(), 0, 0, 200, 18, ink);
    const int middle = countPixels(surface.get(), 0, 20, 200, 40, ink);
    const int bottom = countPixels(surface.get(), 0, 42, 200, 60, ink);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
    EXPECT_GT(middle, 50);
    EXPECT_EQ(countPixels(surface.get(), 0, 0, 60, 60, ink), 0);  // centred: nothing at the left
}

// A shadowed, outlined text: the label keeps it drawn between paints.
AttributedString outlined(const std::string& text) {
    ui::TextShadow shadow;
    shadow.color = ui::Color::rgb(90, 60, 20);
    shadow.offset = {0, 2};
    shadow.blurRadius = 2;
    return AttributedString(text, TextAttributes().withShadow(shadow).withStroke(-2, ui::Color::rgb(190, 90, 30)));
}

std::string pixels(Label& label) {
    testsupport::Surface surface(gfx::Painter::render(label, 2, true), &cairo_surface_destroy);
    return testsupport::rowsOf(surface.get());
}

// The pixels of a picture that are not black (the picture starts black).
int inked(Label& label) {
    testsupport::Surface surface(gfx::Painter::render(label, 2, true), &cairo_surface_destroy);
    return countPixels(surface.get(), 0, 0, cairo_image_surface_get_width(surface.get()),
                       cairo_image_surface_get_height(surface.get()), [](Pixel p) { return p.r + p.g + p.b > 0; });
}

// 10,000 numbered lines, each a line of its own.
std::string numberedLines(int from = 0) {
    std::string lines;
    for (int i = from; i < from + 10000; ++i) lines += (i > from ? "\n第" : "第") + std::to_string(i) + "行短文";
    return lines;
}

// A label of the given frame and number of lines with a light text.
std::shared_ptr<Label> lightLabel(Rect frame, int lines, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::rgb(250, 240, 120));
    label->setNumberOfLines(lines);
    label->setText(text);
    return label;
}

// A long text is laid out no further than the label shows it: no more lines than
// its height holds (and the next, which decides where the last one ends), a single
// line no longer than its width holds; what shows is what a short text that shows
// the same shows.
TEST_F(LabelTest, ALongTextIsLaidOutNoFurtherThanTheLabelShowsIt) {
    const std::string lines = numberedLines();
    auto label = lightLabel({0, 0, 300, 100}, 0, lines);
    // Lines start within its height, one line apart at most.
    const int fit = int(std::ceil(100 / TextLayout::sizeOfLine("第", Font::systemFont(14)).height)) + 1;
    EXPECT_LE(label->textLayout(300).lineCount(), fit + 1) << "lines laid out of 10,000 for a label that shows " << fit;
    // The shown part draws the pixels of a short text that shows the same lines.
    auto shortOne = lightLabel({0, 0, 300, 100}, 0, lines.substr(0, lines.find("\n第30行")));
    EXPECT_GT(inked(*label), 2000);
    EXPECT_TRUE(pixels(*label) == pixels(*shortOne));

    std::string word;
    while (word.size() < (1u << 20)) word += "维护公告：本周四凌晨停服维护。";
    label = lightLabel({0, 0, 300, 24}, 1, word);
    EXPECT_LT(label->textLayout(300).closestPosition({1000, 12}), 2000u)
        << "the characters laid out for a line of 300 points";
    shortOne = lightLabel({0, 0, 300, 24}, 1, word.substr(0, 3000));
    EXPECT_GT(inked(*label), 2000);
    EXPECT_TRUE(pixels(*label) == pixels(*shortOne));
}

// A label's size for a long text is the whole text's, whatever part of it the
// label shows at its size.
TEST_F(LabelTest, SizeThatFitsMeasuresALongTextWhole) {
    std::string lines = numberedLines();
    lines.resize(lines.find("\n第1000行"));
    auto label = lightLabel({0, 0, 300, 100}, 0, lines);
    pixels(*label);  // its shown part laid out and kept
    const Size whole = TextLayout::boundingSize(AttributedString(lines), 300, Font::systemFont(14));
    EXPECT_GT(whole.height, 1000 * 14);
    EXPECT_EQ(label->sizeThatFits({300, 0}), whole);
    // One line: as wide as the whole line, whatever width the label shows.
    std::string word;
    while (word.size() < 20000) word += "维护公告：本周四凌晨停服维护。";
    label = lightLabel({0, 0, 300, 24}, 1, word);
    pixels(*label);
    EXPECT_EQ(label->sizeThatFits({300, 0}), TextLayout::sizeOfLine(word, Font::systemFont(14)));
}

// A long line measured and then drawn in a label of its whole width is shaped
// once, and so is a long text drawn in a label of its whole height; each draws
// what a label of that size that never measured its text draws.
TEST_F(LabelTest, ALongTextMeasuredAndDrawnAtItsWholeSizeIsShapedOnce) {
    std::string line;
    while (line.size() < 60000) line += "维护公告：本周四凌晨停服维护。";
    std::string paragraphs;
    while (paragraphs.size() < 60000) paragraphs += "亲爱的玩家：为了给您带来更好的游戏体验，我们将于本周四凌晨停服维护。\n";
    struct Case {
        const char* name;
        int lines;
        const std::string& text;
        double width;  // to wrap at
    };
    const Case cases[] = {{"one line", 1, line, 0}, {"lines", 0, paragraphs, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = lightLabel({}, c.lines, c.text);
        label->setTextAlignment(ui::TextAlignment::Center);
        const int before = testsupport::pangoLayoutsMade();
        const Size size = label->sizeThatFits({c.width, 0});
        const int measuring = testsupport::pangoLayoutsMade() - before;
        // As wide as the line, or as the width the lines wrap at.
        const ui::Rect frame{0, 0, std::max(size.width, c.width), size.height};
        label->setFrame(frame);
        // Drawn where a screen shows it: its first 300 x 100 points.
        auto drawnPart = [](const Label& l) {
            return testsupport::drawn(300, 100, [&l](cairo_t* cr) { l.draw(cr); });
        };
        const auto shown = drawnPart(*label);
        const int drawing = testsupport::pangoLayoutsMade() - before - measuring;
        EXPECT_LE(drawing, 2) << "Pango layouts made to draw after " << measuring << " made to measure";
        auto fresh = lightLabel(frame, c.lines, c.text);
        fresh->setTextAlignment(ui::TextAlignment::Center);
        const auto freshShown = drawnPart(*fresh);
        EXPECT_GT(countPixels(shown.get(), 0, 0, 300, 100, [](Pixel p) { return p.a > 0; }), 500);
        EXPECT_TRUE(testsupport::rowsOf(shown.get()) == testsupport::rowsOf(freshShown.get()));
    }
}

// A label sized within the room it has is as wide as its text up to that room: a
// line longer than the room is cut there and fills it. Of a long line only what
// the room shows is shaped, once, to measure and to draw; every label draws what
// a label of its size that never measured draws.
TEST_F(LabelTest, SizeWithinARoomIsNoWiderThanTheRoomAndShapesOnlyWhatItShows) {
    std::string line;
    while (line.size() < 60000) line += " 送VIP 0.1折";
    std::string paragraphs;
    while (paragraphs.size() < 60000) paragraphs += "亲爱的玩家：为了给您带来更好的游戏体验，我们将于本周四凌晨停服维护。\n";
    const double lineHeight = TextLayout::sizeOfLine("送", Font::systemFont(14)).height;
    struct Case {
        const char* name;
        int lines;
        std::string text;
        double room;
        Size fit;                   // what it takes
        size_t mostShapedBytes;     // of its text, to measure
    };
    const std::string tag = " 送VIP ";
    const double tagWidth = TextLayout::sizeOfLine(tag, Font::systemFont(14)).width;
    const Case cases[] = {
        {"a short line within the room", 1, tag, 300, {tagWidth, lineHeight}, tag.size()},
        {"a short line beyond the room", 1, tag, tagWidth - 10, {tagWidth - 10, lineHeight}, tag.size()},
        {"a long line", 1, line, 300, {300, lineHeight}, 8192},
        {"no room", 1, line, 0, {0, 0}, 0},
        {"lines", 0, paragraphs, 300, {0, 0}, paragraphs.size() * 3 / 2},  // fit: as sizeThatFits wraps them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = lightLabel({}, c.lines, c.text);
        const size_t before = testsupport::pangoTextBytesGiven();
        const Size fit = label->sizeWithin({c.room, 18});
        EXPECT_LE(testsupport::pangoTextBytesGiven() - before, c.mostShapedBytes) << "bytes shaped to measure";
        if (c.lines == 1) {
            EXPECT_EQ(fit, c.fit);
        } else {
            EXPECT_EQ(fit, lightLabel({}, c.lines, c.text)->sizeThatFits({c.room, 0}));
            EXPECT_LE(fit.width, c.room);
        }
        if (fit.width <= 0) continue;
        const Rect frame{0, 0, fit.width, std::min(fit.height, 100.0)};
        label->setFrame(frame);
        auto drawnPart = [](const Label& l) {
            return testsupport::drawn(300, 100, [&l](cairo_t* cr) { l.draw(cr); });
        };
        const int layoutsBefore = testsupport::pangoLayoutsMade();
        const auto shown = drawnPart(*label);
        if (c.text.size() > TextLayout::kLongTextBytes && c.lines == 1) {
            EXPECT_EQ(testsupport::pangoLayoutsMade(), layoutsBefore) << "Pango layouts made to draw what was measured";
        }
        const auto fresh = drawnPart(*lightLabel(frame, c.lines, c.text));
        EXPECT_GT(countPixels(shown.get(), 0, 0, 300, 100, [](Pixel p) { return p.a > 0; }), 50);
        EXPECT_TRUE(testsupport::rowsOf(shown.get()) == testsupport::rowsOf(fresh.get()));
    }
}

// A long line that many labels show at once, each sized to it (the same tag in
// every cell of a list), is shaped once while any of them holds it: the labels
// after the first measure and draw it with no layout of their own, and each draws
// what the first draws. Once no label holds it, nothing of it is kept.
TEST_F(LabelTest, ALongLineShownByManyLabelsAtOnceIsShapedOnce) {
    std::string line;
    while (line.size() < 20000) line += " 送VIP 0.1折";
    const size_t heldBefore = ui::HeldTextLayouts::shared().count();
    std::vector<std::shared_ptr<Label>> labels;
    std::vector<testsupport::Surface> shown;
    for (int i = 0; i < 3; ++i) {
        auto label = lightLabel({}, 1, line);
        const int before = testsupport::pangoLayoutsMade();
        const Size size = label->sizeThatFits({});
        label->setFrame({0, 0, size.width, size.height});
        shown.push_back(testsupport::drawn(300, 100, [&label](cairo_t* cr) { label->draw(cr); }));
        const int made = testsupport::pangoLayoutsMade() - before;
        if (i > 0) {
            EXPECT_EQ(made, 0) << "Pango layouts made by label " << i + 1 << " to measure and draw";
        }
        labels.push_back(label);
    }
    EXPECT_GT(countPixels(shown[0].get(), 0, 0, 300, 100, [](Pixel p) { return p.a > 0; }), 500);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_TRUE(testsupport::rowsOf(shown[i].get()) == testsupport::rowsOf(shown[0].get())) << "label " << i + 1;
    }
    labels.clear();
    EXPECT_EQ(ui::HeldTextLayouts::shared().count(), heldBefore);
}

// A label whose long text was drawn (its shown part kept) shows every change as a
// label made with the change does.
TEST_F(LabelTest, ALabelShowingALongTextShowsEveryChangeAsAFreshLabelWould) {
    const std::vector<std::pair<const char*, std::function<void(Label&)>>> changes = {
        {"taller", [](Label& l) { l.setFrame({0, 0, 300, 180}); }},
        {"narrower", [](Label& l) { l.setFrame({0, 0, 200, 100}); }},
        {"new long text", [](Label& l) { l.setText(numberedLines(5000)); }},
        {"new attributed long text",
         [](Label& l) { l.setAttributedText(AttributedString(numberedLines(7000))); }},
        {"fewer lines", [](Label& l) { l.setNumberOfLines(2); }},
        {"font", [](Label& l) { l.setFont(Font::boldSystemFont(16)); }},
        {"alignment", [](Label& l) { l.setTextAlignment(ui::TextAlignment::Right); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto shown = lightLabel({0, 0, 300, 100}, 0, numberedLines());
        const std::string before = pixels(*shown);  // drawn and kept
        change(*shown);
        auto fresh = lightLabel({0, 0, 300, 100}, 0, numberedLines());
        change(*fresh);
        EXPECT_TRUE(pixels(*shown) == pixels(*fresh));
        EXPECT_FALSE(pixels(*shown) == before);
    }
}

TEST_F(LabelTest, AKeptDrawnTextShowsEveryChangeAsAFreshLabelWould) {
    const std::vector<std::pair<const char*, std::function<void(Label&)>>> changes = {
        {"text", [](Label& l) { l.setAttributedText(outlined("另一段文字")); }},
        {"plain text", [](Label& l) { l.setText("普通文字"); }},
        {"font", [](Label& l) { l.setFont(Font::boldSystemFont(22)); }},
        {"colour", [](Label& l) { l.setTextColor(ui::Color::rgb(20, 160, 60)); }},
        {"alignment", [](Label& l) { l.setTextAlignment(ui::TextAlignment::Right); }},
        {"frame", [](Label& l) { l.setFrame({0, 0, 150.5, 41}); }},
        {"same text again", [](Label& l) { l.setAttributedText(outlined("购买礼包")); }},
    };
    auto make = [] {
        auto label = std::make_shared<Label>(ui::Rect{0, 0, 180, 40});
        label->setAttributedText(outlined("购买礼包"));
        label->setTextAlignment(ui::TextAlignment::Center);
        return label;
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto shown = make();
        const std::string before = pixels(*shown);  // drawn and kept
        change(*shown);
        auto fresh = make();
        change(*fresh);
        // Compared whole, not printed: a picture is many bytes.
        EXPECT_TRUE(pixels(*shown) == pixels(*fresh));
        if (std::string(name) != "same text again") {
            EXPECT_FALSE(pixels(*shown) == before);
        }
    }
}


// A label repaints where a frame's area cuts through its text what a whole
// painting paints there, whatever its weight and however it is turned: a strip
// of one point behind it changes colour, one frame, at every place across it,
// and the repaint check finds nothing stale. Bold and heavy Chinese and "￥" come
// from a font with a regular face only, which the font system thickens; "68" and
// "$68" have a bold face of their own.
TEST_F(LabelTest, AFrameThatCutsThroughItsTextRepaintsWhatAWholePaintingPaints) {
    struct Case {
        const char* text;
        FontWeight weight;
        double size;
        double turn = 0;  // radians
    };
    const Case cases[] = {
        {"￥68", FontWeight::Bold, 18},
        {"领取", FontWeight::Bold, 16},
        {"我的代金券", FontWeight::Heavy, 17},
        {"领取", FontWeight::Bold, 16, M_PI},
        {"领取", FontWeight::Bold, 16, M_PI / 2},
        {"领取", FontWeight::Regular, 16},
        {"领取", FontWeight::Semibold, 16},
        {"68", FontWeight::Bold, 18},
        {"$68", FontWeight::Bold, 18},
    };
    const Color strips[] = {Color::rgb(250, 230, 200), Color::rgb(40, 110, 220)};
    for (const Case& c : cases) {
        auto window = makeKeyWindow();
        auto strip = testsupport::filledView({0, 140, 1, 50}, strips[0]);
        window->addSubview(strip);
        auto label = std::make_shared<Label>();
        label->setFont(Font::systemFont(c.size, c.weight));
        label->setTextColor(Color::rgb(200, 60, 30));
        label->setText(c.text);
        // Off the point grid, as laid-out labels often are.
        label->setFrame({150.25, 152, label->sizeThatFits({}).width + 2, 26});
        label->setTransform(ui::AffineTransform::rotation(c.turn));
        window->addSubview(label);
        testsupport::IncrementalScreen screen;
        int stale = 0, places = 0;
        std::string first;
        for (double x = std::floor(label->frame().minX()) - 2; x < label->frame().maxX() + 2; ++x, ++places) {
            strip->setFrame({x, 140, 1, 50});
            strip->setBackgroundColor(strips[0]);
            ui::DirtyRegion::addScreen();
            screen.frame();  // the whole picture, the strip at its place
            strip->setBackgroundColor(strips[1]);
            screen.frame();  // the strip's point alone
            if (const auto difference = screen.staleness()) {
                if (stale++ == 0) first = difference->report;
            }
        }
        EXPECT_EQ(stale, 0) << c.text << ", weight " << int(c.weight) << ", size " << c.size << ", turn " << c.turn
                            << ": stale at " << stale << " of " << places << " places; the first: " << first;
        testsupport::closeAllWindows();
    }
}

// A label turned on a screen of two pixels a point paints its text as a
// painting of the window at that scale does, whatever its weight: the glyphs
// the font system thickens are drawn at the screen's scale, not at a point's.
TEST_F(LabelTest, ATurnedLabelOnTheScreenPaintsAsARenderingAtItsScale) {
    const std::pair<const char*, FontWeight> labels[] = {
        {"领取成功", FontWeight::Bold},
        {"我的代金券", FontWeight::Heavy},
        {"领取成功", FontWeight::Regular},
        {"$68", FontWeight::Bold},
    };
    const double turns[] = {0, M_PI / 2, M_PI, -M_PI / 2};
    for (const auto& [text, weight] : labels) {
        for (const double turn : turns) {
            auto window = makeKeyWindow();
            window->setBackgroundColor(Color::white());
            auto label = std::make_shared<Label>();
            label->setFont(Font::systemFont(17, weight));
            label->setText(text);
            label->setFrame({100.25, 150, label->sizeThatFits({}).width + 2, 26});
            label->setTransform(ui::AffineTransform::rotation(turn));
            window->addSubview(label);
            testsupport::IncrementalScreen screen;
            screen.frame();
            testsupport::Surface rendered(gfx::Painter::render(*window, 2, true), &cairo_surface_destroy);
            cairo_surface_t* shown = screen.picture();
            const int width = cairo_image_surface_get_width(shown), height = cairo_image_surface_get_height(shown);
            ASSERT_EQ(cairo_image_surface_get_width(rendered.get()), width);
            ASSERT_EQ(cairo_image_surface_get_height(rendered.get()), height);
            int differ = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const Pixel a = testsupport::pixelAt(shown, x, y), b = testsupport::pixelAt(rendered.get(), x, y);
                    differ += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
                }
            }
            EXPECT_EQ(differ, 0) << text << ", weight " << int(weight) << ", turn " << turn << ": pixels that differ";
            testsupport::closeAllWindows();
        }
    }
}

}  // namespace

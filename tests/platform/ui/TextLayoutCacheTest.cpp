/*
 * Tests the cache of Pango layouts behind TextLayout from two sides. One test goes through
 * TextLayout and the shared cache: it draws a base setting and a changed one with layouts kept,
 * empties the cache, draws again and compares sizes, line counts and pixels. The other drives a
 * small cache of its own, with a callback that builds a layout and counts the builds, so that a
 * hit and a miss can be told apart. The first depends on its order of clears and draws, since the
 * shared cache outlives each TextLayout.
 */
#include "platform/ui/TextLayoutCache.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "tests/platform/ui/TestImages.h"

namespace {

using testsupport::drawn;
using testsupport::Surface;
using ui::AttributedString;
using ui::Color;
using ui::Font;
using ui::LineBreakMode;
using ui::ParagraphStyle;
using ui::Size;
using ui::TextAlignment;
using ui::TextAttachment;
using ui::TextAttributes;
using ui::TextLayout;
using ui::TextLayoutCache;

// What a text layout shows: its size, its line count and its pixels.
struct Shown {
    Size size;
    int lines = 0;
    Surface pixels{nullptr, &cairo_surface_destroy};
};

// Compares raw image memory, row padding included. The byte count comes from a alone, so b must
// have the same size and format; here both come from show(), which draws on 200 by 120.
bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const size_t bytes = size_t(cairo_image_surface_get_stride(a)) * size_t(cairo_image_surface_get_height(a));
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes) == 0;
}

// A text and how it is set: every input a layout depends on.
struct Setting {
    AttributedString text = AttributedString("奖励 Reward 领取 text that wraps");
    Font font = Font::systemFont(15);
    Color color = Color::black();
    double width = 120;
    int lines = 0;
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode mode = LineBreakMode::WordWrapping;

    // Builds a new TextLayout on each call, so between two calls only the shared cache can carry
    // work over.
    Shown show() const {
        TextLayout layout(text, font, color);
        layout.setWidth(width);
        layout.setNumberOfLines(lines);
        layout.setAlignment(alignment);
        layout.setLineBreakMode(mode);
        Shown out;
        out.size = layout.size();
        out.lines = layout.lineCount();
        out.pixels = drawn(200, 120, [&](cairo_t* cr) { layout.draw(cr, {4, 4}); });
        return out;
    }
};

// The text with attributes on a run inside it, or from its start (where the
// paragraph style is read).
AttributedString withRun(const TextAttributes& attributes, size_t from = 3) {
    AttributedString text("奖励 Reward 领取 text that wraps");
    // Ranges count characters, not bytes: {3, 6} is exactly "Reward", while from 0 the run is "奖励
    // Rew".
    text.addAttributes(attributes, {from, 6});
    return text;
}

TEST(TextLayoutCacheTest, AKeptLayoutShowsWhatFreshWorkShowsAndEveryChangeIsShown) {
    ParagraphStyle spaced;
    spaced.lineSpacing = 6;
    ParagraphStyle indented;
    indented.firstLineHeadIndent = 12;
    TextAttachment attachment;
    attachment.image = ui::Image::withColor(Color::rgb(255, 0, 0), {10, 10});
    attachment.bounds = {0, -2, 14, 14};
    TextAttachment wider = attachment;
    wider.bounds = {0, -2, 30, 14};
    auto runFont = [](const Font& f) {
        TextAttributes a;
        a.font = f;
        return a;
    };
    auto paragraph = [](const ParagraphStyle& style) {
        TextAttributes a;
        a.paragraphStyle = style;
        return a;
    };
    auto attached = [](const TextAttachment& value) {
        TextAttributes a;
        a.attachment = value;
        return a;
    };
    struct Case {
        const char* change;
        std::function<void(Setting&)> apply;
    };
    // Each change is compared with the unchanged base, not with the case before it, so a new input
    // of the layout needs a case of its own here.
    const Case cases[] = {
        {"another text", [](Setting& s) { s.text = AttributedString("奖励 Reward 领取 text that wrap"); }},
        {"a larger font", [](Setting& s) { s.font = Font::systemFont(16); }},
        {"a bolder font", [](Setting& s) { s.font = Font::systemFont(15, ui::FontWeight::Bold); }},
        {"another colour", [](Setting& s) { s.color = Color::rgb(0, 0, 255); }},
        {"a narrower width", [](Setting& s) { s.width = 90; }},
        {"no width", [](Setting& s) { s.width = 0; }},
        {"two lines at most", [](Setting& s) { s.lines = 2; }},
        {"one line", [](Setting& s) { s.lines = 1; }},
        {"centred", [](Setting& s) { s.alignment = TextAlignment::Center; }},
        {"right aligned", [](Setting& s) { s.alignment = TextAlignment::Right; }},
        {"two lines, the tail cut",
         [](Setting& s) {
             s.lines = 2;
             s.mode = LineBreakMode::TruncatingTail;
             // A cut shows only where the text overflows its two lines; 80 leaves it less room
             // than the default 120.
             s.width = 80;
         }},
        {"two lines, the middle cut",
         [](Setting& s) {
             s.lines = 2;
             s.mode = LineBreakMode::TruncatingMiddle;
             s.width = 80;
         }},
        {"wrapped at characters", [](Setting& s) { s.mode = LineBreakMode::CharWrapping; }},
        {"a run in another font", [&](Setting& s) { s.text = withRun(runFont(Font::systemFont(22))); }},
        {"a run in another weight",
         [&](Setting& s) { s.text = withRun(runFont(Font::systemFont(15, ui::FontWeight::Heavy))); }},
        {"spaced lines", [&](Setting& s) { s.text = withRun(paragraph(spaced), 0); }},
        {"an indented first line", [&](Setting& s) { s.text = withRun(paragraph(indented), 0); }},
        {"an inline image", [&](Setting& s) { s.text = withRun(attached(attachment)); }},
        {"a wider inline image", [&](Setting& s) { s.text = withRun(attached(wider)); }},
    };
    const Setting base;
    for (const Case& c : cases) {
        // A new Setting for each case, so that changes do not pile up.
        Setting changed;
        c.apply(changed);
        // Laid out once with the base text kept, once more with both kept, and
        // once with nothing kept: all three show the same.
        TextLayoutCache::shared().clear();
        // The base goes first to fill the cache: if the key left out the changed input, the next
        // call would be handed the base's layout and differ from the fresh one.
        const Shown before = base.show();
        const Shown kept = changed.show();
        const Shown again = changed.show();
        TextLayoutCache::shared().clear();
        const Shown fresh = changed.show();
        // With nothing stored, the comparisons below would hold without testing any reuse.
        EXPECT_GT(TextLayoutCache::shared().entryCount(), 0u) << c.change;
        EXPECT_EQ(kept.size, fresh.size) << c.change;
        EXPECT_EQ(kept.lines, fresh.lines) << c.change;
        EXPECT_TRUE(samePixels(kept.pixels.get(), fresh.pixels.get())) << c.change;
        EXPECT_TRUE(samePixels(again.pixels.get(), fresh.pixels.get())) << c.change;
        // The change shows.
        EXPECT_FALSE(samePixels(before.pixels.get(), kept.pixels.get())) << c.change;
    }
}

// A layout of its own, told apart by its width.
PangoLayout* made(int width, int& count) {
    ++count;
    PangoLayout* layout = pango_layout_new(Font::measuringContext());
    // The width is only a mark to read back, so it must not be negative: Pango stores any negative
    // width as -1.
    pango_layout_set_width(layout, width);
    return layout;
}

TEST(TextLayoutCacheTest, KeepsOneLayoutPerKeyWithinItsBoundsTheLeastRecentlyUsedGoingFirst) {
    TextLayoutCache cache(3, 160);
    int count = 0;
    // Returns the width of the layout handed out, which tells which call built it: an old width
    // means a hit. The width is read before the unref, as that may drop the last reference.
    auto ask = [&](const std::string& key, int width) {
        PangoLayout* layout = cache.layout(key, [&] { return made(width, count); });
        const int got = pango_layout_get_width(layout);
        g_object_unref(layout);
        return got;
    };
    EXPECT_EQ(ask("a", 1), 1);
    EXPECT_EQ(ask("b", 2), 2);
    EXPECT_EQ(ask("a", 9), 1);  // kept: not made again
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ask("c", 3), 3);
    EXPECT_EQ(ask("d", 4), 4);  // one entry too many: "b", used least recently, goes
    EXPECT_EQ(cache.entryCount(), 3u);
    // A hit also renews "a", leaving "c" as the oldest when "b" comes back.
    EXPECT_EQ(ask("a", 9), 1);
    EXPECT_EQ(ask("b", 5), 5);
    // Five builds: "a", "b", "c", "d", and "b" again after it was dropped.
    EXPECT_EQ(count, 5);

    // A key longer than a sixteenth of the bytes is laid out each time, never kept.
    const std::string longKey(11, 'x');
    // 160 / 16 = 10, so 11 bytes is one too many. The second call gets 7, not 6, which shows a new
    // build, and the three stored entries stay.
    EXPECT_EQ(ask(longKey, 6), 6);
    EXPECT_EQ(ask(longKey, 7), 7);
    EXPECT_EQ(cache.entryCount(), 3u);
    // Keys up to the byte bound: the oldest go to make room.
    for (int i = 0; i < 40; ++i) ask(std::string(10, char('A' + i % 26)) + std::to_string(i), i);
    EXPECT_LE(cache.keyBytes(), 160u);
    EXPECT_LE(cache.entryCount(), 3u);
    cache.clear();
    EXPECT_EQ(cache.entryCount(), 0u);
    EXPECT_EQ(cache.keyBytes(), 0u);
}

}  // namespace

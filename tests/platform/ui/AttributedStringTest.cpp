/*
 * Checks text whose attributes are stored as runs: back-to-back ranges, counted in UTF-16 units,
 * that together cover the whole string. The tests add, set, append or cut, then read the result
 * back through runs(), attributesAt() and string(). Comparing whole lists of ranges catches both a
 * missing split and a missing join, because equal neighbours have to end up as one run. The last
 * test turns to plainText(), where a custom attribute supplies the text that a run stands for.
 */
#include "platform/ui/AttributedString.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"

namespace {

using ui::AttributedString;
using ui::Color;
using ui::TextAttributes;
using ui::TextRange;

TextAttributes red() { return TextAttributes().withForegroundColor(Color::red()); }
TextAttributes link(const char* url) { return TextAttributes().withLink(url); }

// Drops the attributes and keeps the ranges in order, so one comparison covers where runs split,
// where they join and that no gap is left.
std::vector<TextRange> rangesOf(const AttributedString& s) {
    std::vector<TextRange> out;
    for (const auto& run : s.runs()) out.push_back(run.range);
    return out;
}

TEST(AttributedStringTest, RunsPartitionTheTextInUtf16Units) {
    // Twelve units come before the opening bracket and eight from it to the end, so the link on
    // {12, 8} covers exactly the bracketed title.
    AttributedString s("感谢您信任并选择本游戏。《用户服务协议》");  // 20 units
    ASSERT_EQ(s.length(), 20u);
    s.addAttributes(link("delegate://"), {12, 8});
    // Red goes over both parts but must not wipe the link or merge the runs: they still differ by
    // the link, so the split at 12 stays.
    s.addAttributes(red(), {0, 20});
    EXPECT_EQ(rangesOf(s), (std::vector<TextRange>{{0, 12}, {12, 8}}));
    TextRange effective;
    const auto at = s.attributesAt(15, &effective);
    EXPECT_EQ(effective, (TextRange{12, 8}));
    EXPECT_EQ(at.link, "delegate://");
    EXPECT_EQ(at.foregroundColor, Color::red());
    EXPECT_FALSE(s.attributesAt(3).link.has_value());
}

TEST(AttributedStringTest, RangesOutsideTheTextAreClamped) {
    struct Case {
        TextRange range;
        std::vector<TextRange> runs;
    };
    // A range is cut to the five units of "hello": {2, 100} becomes {2, 3}. In the SIZE_MAX row
    // location plus length wraps around, and the text must still stay one untouched run.
    const Case cases[] = {
        {{2, 100}, {{0, 2}, {2, 3}}},
        {{5, 1}, {{0, 5}}},          // at the end: nothing
        {{99, 99}, {{0, 5}}},        // beyond: nothing
        {{1, 0}, {{0, 5}}},          // empty
        {{0, 5}, {{0, 5}}},
        {{SIZE_MAX, SIZE_MAX}, {{0, 5}}},
    };
    for (const auto& c : cases) {
        AttributedString s("hello");
        s.addAttributes(red(), c.range);
        EXPECT_EQ(rangesOf(s), c.runs) << c.range.location << "+" << c.range.length;
    }
    AttributedString s("hello");
    // Starts with a range that cannot be right, so the check below proves that a lookup at the end
    // of the text writes {5, 0} and does not leave the argument alone.
    TextRange effective{7, 7};
    EXPECT_EQ(s.attributesAt(5, &effective), TextAttributes{});
    EXPECT_EQ(effective, (TextRange{5, 0}));
    EXPECT_EQ(AttributedString().attributesAt(0), TextAttributes{});
}

TEST(AttributedStringTest, AddingMergesAndSettingReplaces) {
    AttributedString s("abcdef", TextAttributes().withFont(ui::Font::systemFont(15)));
    s.addAttributes(TextAttributes().withUnderline().withCustom("kind", "a"), {1, 3});
    s.addAttributes(TextAttributes().withCustom("extra", "b"), {2, 1});
    auto mid = s.attributesAt(2);
    EXPECT_EQ(mid.font, ui::Font::systemFont(15));  // kept under the merge
    EXPECT_EQ(mid.underline, true);
    EXPECT_EQ(mid.custom, (std::map<std::string, std::string>{{"extra", "b"}, {"kind", "a"}}));
    // Setting drops the font, underline and custom values of unit 2. Units 1 and 3 still match
    // each other but are no longer neighbours, so five runs remain.
    s.setAttributes(red(), {2, 1});
    EXPECT_EQ(s.attributesAt(2), red());
    EXPECT_EQ(rangesOf(s), (std::vector<TextRange>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}}));
    // Equal neighbours join again.
    s.setAttributes(TextAttributes().withFont(ui::Font::systemFont(15)), {0, 6});
    EXPECT_EQ(rangesOf(s), (std::vector<TextRange>{{0, 6}}));
}

TEST(AttributedStringTest, AppendShiftsAndJoinsRuns) {
    AttributedString s("ab", red());
    s.append(AttributedString("cd", red()));
    s.append(AttributedString("中"));
    EXPECT_EQ(s.string(), "abcd中");
    // Both red pieces become one run of four, and the plain character starts its own run at 4, the
    // length before it was appended.
    EXPECT_EQ(rangesOf(s), (std::vector<TextRange>{{0, 4}, {4, 1}}));
    s.append(AttributedString());
    EXPECT_EQ(s.length(), 5u);
}

TEST(AttributedStringTest, SubstringKeepsTheAttributesOfItsCharacters) {
    AttributedString s("a\U0001F600bc中");  // a, pair, b, c, 中: 6 units
    ASSERT_EQ(s.length(), 6u);
    // The pair takes units 1 and 2, so b and c are units 3 and 4. Cutting from unit 1 moves the
    // red run from 3 to 2.
    s.addAttributes(red(), {3, 2});
    const auto part = s.substring({1, 4});
    EXPECT_EQ(part.string(), "\U0001F600bc");
    EXPECT_EQ(rangesOf(part), (std::vector<TextRange>{{0, 2}, {2, 2}}));
    EXPECT_EQ(part.attributesAt(2), red());
    EXPECT_EQ(part.attributesAt(1), TextAttributes{});
    // A range that starts inside the pair keeps the whole character out of it.
    EXPECT_EQ(s.substring({2, 2}).string(), "b");
    EXPECT_EQ(s.substring({2, 2}).length(), 1u);
    EXPECT_TRUE(s.substring({9, 3}).empty());
}

TEST(AttributedStringTest, BadBytesAndAttachmentsCountAsOneUnitEach) {
    // The literal is split because b is a hex digit and would be read as part of the \xFF escape.
    // The lone byte is not valid UTF-8 and becomes U+FFFD, which is one unit.
    AttributedString s(std::string("a\xFF") + "b");
    EXPECT_EQ(s.length(), 3u);
    EXPECT_EQ(s.string(), "a\xEF\xBF\xBD" "b");
    const auto image = ui::Image::withColor(Color::blue(), {4, 4});
    const auto attachment = AttributedString::withAttachment({image, {0, -2, 10, 10}});
    EXPECT_EQ(attachment.length(), 1u);
    EXPECT_EQ(attachment.string(), AttributedString::kAttachmentCharacter);
    ASSERT_TRUE(attachment.attributesAt(0).attachment.has_value());
    EXPECT_EQ(attachment.attributesAt(0).attachment->image, image);
    EXPECT_EQ(attachment.attributesAt(0).attachment->bounds, ui::Rect(0, -2, 10, 10));
}

}  // namespace

TEST(AttributedStringPlainTextTest, TextBackedRunsReadAsTheirBackingText) {
    const std::string emoji = "\xF0\x9F\x98\xA0";  // U+1F620
    const auto backed = [](const std::string& text) {
        return ui::TextAttributes().withCustom(ui::AttributedString::kTextBackedStringAttribute, text);
    };
    ui::AttributedString s("a");
    s.append(ui::AttributedString(emoji, backed(emoji)));
    // Two equal emoji in one joined run must still give the backing text twice, not once for the
    // run.
    s.append(ui::AttributedString(emoji, backed(emoji)));  // joins the run before
    s.append(ui::AttributedString("b"));
    ui::AttributedString image = ui::AttributedString::withAttachment({});
    // The doubled backslashes make this the escape sequence spelled out as plain characters, not
    // the emoji itself, and plainText() must return it unchanged.
    image.addAttributes(backed("\\uD83D\\uDE20"), {0, 1});
    s.append(image);
    s.append(image);
    // Here seven shown characters stand for a single backing text, so ":)" comes out once and not
    // once per character.
    ui::AttributedString shown("[smile]", backed(":)"));
    s.append(shown);
    EXPECT_EQ(s.plainText(), "a" + emoji + emoji + "b\\uD83D\\uDE20\\uD83D\\uDE20:)");
    EXPECT_EQ(ui::AttributedString("plain").plainText(), "plain");
}

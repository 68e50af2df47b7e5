/*
 * Two tables of cases fix how a range over UTF-8 text is counted in UTF-16 units, first for
 * finding a text's last character and then for replacing a range. Each row holds its input and
 * expected result, and a failing row prints its text.
 */
#include "platform/ui/TextRange.h"

#include <gtest/gtest.h>

namespace {

using ui::TextRange;

TEST(TextRangeTest, LastCharacterCountsUtf16Units) {
    struct Case {
        const char* text;
        TextRange expected;
    };
    // An empty text has no last character and gives {0, 0} rather than an error.
    const Case cases[] = {
        {"", {0, 0}},
        {"abc", {2, 1}},
        {"中文", {1, 1}},
        {"a\U0001F600", {1, 2}},  // outside the basic plane: a surrogate pair
    };
    for (const auto& c : cases) EXPECT_EQ(ui::lastCharacterRange(c.text), c.expected) << c.text;
}

TEST(TextRangeTest, ReplacingClampsTheRange) {
    struct Case {
        const char* text;
        TextRange range;
        const char* replacement;
        const char* expected;
    };
    // A range is cut to the text before the replacement: {1, 99} in "abc" shrinks to the two units
    // that follow "a", which leaves "a".
    const Case cases[] = {
        {"abc", {1, 1}, "XY", "aXYc"},
        {"abc", {3, 0}, "d", "abcd"},
        {"中文字", {1, 1}, "", "中字"},
        {"abc", {10, 5}, "!", "abc!"},  // beyond the end: appended
        {"abc", {1, 99}, "", "a"},
        {"a\U0001F600b", {1, 2}, "", "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::replacingRange(c.text, c.range, c.replacement), c.expected) << c.text;
}

}  // namespace

/*
 * Checks text helpers that convert between UTF-8 bytes and UTF-16 units, replace invalid UTF-8,
 * and trim, split, join and search strings. utf16Substring takes and returns UTF-8 while its start
 * and length count UTF-16 units, so the inputs mix characters of one and two units.
 */
#include <gtest/gtest.h>

#include "platform/base/Text.h"

TEST(TextTest, CountsUtf16Units) {
    struct Case {
        const char* text;
        size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"中文", 2},
        {"a😀b", 4},       // a character outside the basic plane takes two units
        {"\xff\xfe", 2},   // each invalid byte counts as one replacement character
    };
    for (const auto& c : cases) EXPECT_EQ(base::utf16Length(c.text), c.units) << c.text;
}

TEST(TextTest, Utf16SubstringsKeepCharactersWhole) {
    EXPECT_EQ(base::utf16Substring("你好世界", 1, 2), "好世");
    // Unit 0 is the letter and units 1 and 2 are the emoji's pair, so start 1 with length 2 takes
    // the character whole.
    EXPECT_EQ(base::utf16Substring("a😀b", 1, 2), "😀");
    EXPECT_EQ(base::utf16Substring("abc", 2, 100), "c");
    EXPECT_EQ(base::utf16Substring("abc", 5, 1), "");
    EXPECT_EQ(base::utf16ToUtf8(base::utf8ToUtf16("混合 text 😀")), "混合 text 😀");
    // The first character is one UTF-16 unit but three UTF-8 bytes, so unit 1 and byte 3 mark the
    // same place.
    EXPECT_EQ(base::utf8OffsetOfUtf16Index("中a", 1), 3u);
    EXPECT_EQ(base::utf16IndexOfUtf8Offset("中a", 3), 1u);
}

TEST(TextTest, InvalidUtf8IsReplacedNotDropped) {
    EXPECT_TRUE(base::isValidUtf8("ok 中 😀"));
    EXPECT_FALSE(base::isValidUtf8("a\xc3"));
    EXPECT_FALSE(base::isValidUtf8("\xed\xa0\x80"));  // an encoded surrogate
    EXPECT_EQ(base::sanitizeUtf8("a\xc3" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(base::sanitizeUtf8("\xef\xbf\xbd"), "\xef\xbf\xbd");
}

TEST(TextTest, TrimsWhiteSpaceAndLineBreaksOfAllKinds) {
    EXPECT_EQ(base::trim("  a b \n\t"), "a b");
    EXPECT_EQ(base::trim("\xE3\x80\x80中\xC2\xA0"), "中");  // ideographic and no-break spaces
    EXPECT_EQ(base::trim(" \r\n "), "");
    EXPECT_EQ(base::normalizeNewlines("a\r\nb\rc\n"), "a\nb\nc\n");
}

TEST(TextTest, SplitJoinReplace) {
    EXPECT_EQ(base::split("a_b__c", "_"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(base::split("", "_"), (std::vector<std::string>{""}));
    EXPECT_EQ(base::join({"x", "y"}, ", "), "x, y");
    // The replacement contains the searched text, so inserted text must not be scanned again.
    EXPECT_EQ(base::replaceAll("a b a", "a", "ab"), "ab b ab");
    EXPECT_TRUE(base::hasPrefix("/shop/index", "/shop"));
    EXPECT_TRUE(base::hasSuffix("/shop/index", "index"));
    EXPECT_FALSE(base::hasSuffix("x", "index"));
}


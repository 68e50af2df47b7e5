#include <gtest/gtest.h>

#include <string>

#include "platform/base/NonLossyAscii.h"
#include "platform/base/Text.h"

using base::NonLossyAscii;

TEST(NonLossyAsciiTest, EncodesAndDecodesTable) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"plain ascii 123", "plain ascii 123"},
        {"a\\b", "a\\\\b"},
        {"\xE5\xA5\xBD", "\\u597D"},                                  // 好
        {"\xF0\x9F\x98\xA0", "\\uD83D\\uDE20"},                       // U+1F620
        {"x\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3y", "x\\uD83C\\uDDE8\\uD83C\\uDDF3y"},  // a flag
        {"\xC3\xA9", "\\u00E9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NonLossyAscii::encode(c.text), c.escaped) << c.text;
        EXPECT_EQ(NonLossyAscii::decode(c.escaped), std::string(c.text)) << c.escaped;
    }
}

TEST(NonLossyAsciiTest, DecodesLowerCaseHexadecimal) {
    EXPECT_EQ(NonLossyAscii::decode("\\ud83d\\ude09"), std::string("\xF0\x9F\x98\x89"));
}

TEST(NonLossyAsciiTest, RefusesMalformedEscapes) {
    // Besides cut and unknown escapes, these are surrogates without their partner, a high one
    // followed by an ordinary character, and a raw byte outside ASCII.
    for (const char* bad : {"\\", "\\u12", "\\uZZZZ", "\\x41", "\\uD83D", "\\uD83Dabc", "\\uDE20", "\\uD83D\\u0041",
                            "caf\xC3\xA9"}) {
        EXPECT_EQ(NonLossyAscii::decode(bad), std::nullopt) << bad;
    }
}

TEST(NonLossyAsciiTest, CharactersOfEveryRangeRoundTripInSevenBits) {
    std::string text = "a\\";
    for (char32_t c : {U'\u00A0', U'\u4E2D', U'\uFFFD', U'\U0001F600', U'\U0001F1FF', U'\U0010FFFF', U'\u2600'})
        base::appendUtf8(text, c);
    const std::string escaped = NonLossyAscii::encode(text);
    // The loop variable is unsigned because with a signed char bytes from 0x80 up would be
    // negative and pass the check.
    for (unsigned char c : escaped) EXPECT_LT(c, 0x80);
    EXPECT_EQ(NonLossyAscii::decode(escaped), text);
}

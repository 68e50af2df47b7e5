/*
 * Pins down which bytes each percent-encoder leaves alone and what the decoder accepts. Every
 * single byte is tried against the expected set first, then whole texts, malformed escapes and
 * round trips. A byte that is not kept becomes "%" and two upper-case hex digits. Bytes from 0x80
 * up are kept only by encodeChars29, so Chinese text passes through that one unchanged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/base/Percent.h"

namespace {

constexpr std::string_view kAlphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string escaped(unsigned char c) {
    // Room for "%", two digits and the closing NUL: a space gives "%20".
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%%%02X", c);
    return buffer;
}

// Checks each byte value alone against the set of bytes the encoder should keep.
void expectKeepsExactly(const std::function<std::string(std::string_view)>& encode, const std::string& kept,
                        bool keepsNonAscii, const char* name) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        // The kept set lists ASCII only, so the flag decides for all bytes from 0x80 up together.
        const bool keep = b >= 0x80 ? keepsNonAscii : kept.find(static_cast<char>(c)) != std::string::npos;
        const std::string in(1, static_cast<char>(c));
        EXPECT_EQ(encode(in), keep ? in : escaped(c)) << name << " byte " << b;
    }
}

}  // namespace

TEST(PercentTest, EachSetKeepsExactlyItsCharacters) {
    const std::string alnum(kAlphanumerics);
    const std::string unreserved = alnum + "-._~";
    expectKeepsExactly(base::encodeUrlQuery, alnum + "!$&'()*+,-./:;=?@_~", false, "url query");
    expectKeepsExactly(base::encodeFormValue, unreserved, false, "form value");
    expectKeepsExactly(base::encodePathSegment, unreserved, false, "path segment");
    expectKeepsExactly(base::encodeNotAllowedInUrl, unreserved, false, "not allowed in URL");

    // This encoder is described by what it escapes, while the helper wants what is kept, so the
    // set is turned round within ASCII.
    std::string notThe29;
    for (int b = 0; b < 0x80; ++b) {
        const std::string_view the29 = "?!@#$^&%*+,:;='\"`<>()[]{}/\\| ";
        if (the29.find(static_cast<char>(b)) == std::string_view::npos) notThe29 += static_cast<char>(b);
    }
    // Catches a character listed twice or missing above: 128 - 29 leaves 99. NUL is among the kept
    // ones, as the view ends before the literal's terminator.
    EXPECT_EQ(notThe29.size(), 128u - 29u);
    expectKeepsExactly(base::encodeChars29, notThe29, true, "29 characters");
}

TEST(PercentTest, WholeTexts) {
    struct Case {
        std::function<std::string(std::string_view)> encode;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {base::encodeUrlQuery, "http://h.example/p/a?x=1&y=a b#f", "http://h.example/p/a?x=1&y=a%20b%23f"},
        {base::encodeUrlQuery, "q=中文&p=100%", "q=%E4%B8%AD%E6%96%87&p=100%25"},
        {base::encodeUrlQuery, "a=\"<[{\\^`|}]>\"", "a=%22%3C%5B%7B%5C%5E%60%7C%7D%5D%3E%22"},
        {base::encodeFormValue, "a b+c&d=e/f", "a%20b%2Bc%26d%3De%2Ff"},
        {base::encodePathSegment, "My File~v1.2_x-y.png", "My%20File~v1.2_x-y.png"},
        {base::encodeNotAllowedInUrl, "user@host:8080/path?q=1", "user%40host%3A8080%2Fpath%3Fq%3D1"},
        {base::encodeChars29, "名字 a+b=c", "名字%20a%2Bb%3Dc"},
        {base::encodeUrlQuery, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.encode(c.in), c.out) << c.in;
    }
}

TEST(PercentTest, Decode) {
    // An empty optional means the text is refused, which differs from the empty text that ""
    // decodes to.
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a%20b", "a b"},
        {"a+b", "a+b"},  // not form decoding
        {"%E4%B8%AD%e6%96%87", "中文"},
        {"100%25", "100%"},
        {"%2525", "%25"},  // decoded once
        {"%", std::nullopt},
        {"%2", std::nullopt},
        {"a%2", std::nullopt},
        {"%zz", std::nullopt},
        {"%G0", std::nullopt},
        {"%FF", std::nullopt},      // not UTF-8
        {"%E4%B8", std::nullopt},   // a cut character
        {"%C0%AF", std::nullopt},   // overlong form of "/"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::percentDecode(c.in), c.out) << c.in;
    }
}

TEST(PercentTest, EncodedTextsDecodeBack) {
    // The "%" has to be escaped by each encoder, or "% " would come back as a broken escape.
    // encodeChars29 leaves "ä" and the Chinese characters raw, so the decoder must take unescaped
    // UTF-8 as well.
    const std::string text = "key=värde & 中文 / 100% #1 \"q\" ~_.-";
    for (const auto& encode : {base::encodeUrlQuery, base::encodeFormValue, base::encodeChars29}) {
        EXPECT_EQ(base::percentDecode(encode(text)), text);
    }
}

/*
 * Checks the Base64 encoder in its plain form and in its form with lines of 64 characters, and the
 * strict decoder that reads the plain form back. Known vectors fix the alphabet and the padding,
 * and generated bytes test long inputs and line breaks. The decoder takes one canonical text for
 * given bytes and refuses everything in the list of bad texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Base64.h"

using base::Base64;

namespace {

std::string bytesOfLength(size_t n) {
    std::string bytes;
    // 37 has no factor in common with 256, so the values run through all 256 bytes before they
    // repeat: 11, 48, 85 and so on.
    for (size_t i = 0; i < n; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

}  // namespace

TEST(Base64Test, Rfc4648Vectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // Lengths 0 to 6 go through each remainder by 3 twice or more, and so through no, one and two
    // padding characters.
    const Case cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encode(c.bytes), c.text);
        EXPECT_EQ(Base64::encodeLines64(c.bytes), c.text);
        EXPECT_EQ(Base64::decodeStrict(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = Base64::encode(all);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::decodeStrict(text), all);
    // 256 bytes are 85 groups of three and one byte over. The last full group, FC FD FE, gives
    // /P3+, and the single FF gives /w==.
    EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");  // "+" and "/" of the standard alphabet
}

TEST(Base64Test, LongInputsStayOneCanonicalText) {
    // Longer than the encoder's and the decoder's internal chunks.
    const std::string bytes = bytesOfLength((5 << 20) + 2);
    const std::string text = Base64::encode(bytes);
    // Each group of three bytes, the last one filled up, gives four characters. The length here
    // leaves one byte over, hence the two padding characters checked next; a first = found earlier
    // would mean that chunks were encoded apart.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('='), text.size() - 2);  // padding at the end only
    EXPECT_EQ(Base64::decodeStrict(text), bytes);
}

TEST(Base64Test, LinesOf64CharactersJoinedByCrLf) {
    EXPECT_EQ(Base64::encodeLines64(bytesOfLength(48)).size(), 64u);
    // 49 bytes make 68 characters, so the text is split into 64 and 4.
    const std::string plain49 = Base64::encode(bytesOfLength(49));
    EXPECT_EQ(Base64::encodeLines64(bytesOfLength(49)), plain49.substr(0, 64) + "\r\n" + plain49.substr(64));
    for (size_t n : {0, 1, 47, 48, 49, 95, 96, 97, 200, 1000}) {
        const std::string bytes = bytesOfLength(n);
        const std::string plain = Base64::encode(bytes);
        std::string expected;
        for (size_t i = 0; i < plain.size(); i += 64) {
            // The break goes before each line but the first, so a text of exactly 64 characters,
            // as from 48 bytes, ends without one.
            if (i > 0) expected += "\r\n";
            expected += plain.substr(i, 64);
        }
        EXPECT_EQ(Base64::encodeLines64(bytes), expected) << n;
    }
}

TEST(Base64Test, StrictDecoderRejects) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The last two cases have proper length and padding, but bits that belong to no byte are set.
    // In Zg== the g is 100000 and its low four bits are zero; h is 100001. The NUL case gives its
    // length, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"Zm9vYmFy\r\nZm9v", "CR LF between lines"},
        {"Zm9v\nYmFy", "LF"},
        {"Zm9vYmFy\r\n", "CR LF at the end"},
        {"Zm9v YmFy", "blank"},
        {" Zm9v", "leading blank"},
        {"Zm9v!mFy", "character outside the alphabet"},
        {"Zm9v-_8=", "URL-safe alphabet"},
        {"Zm9v\xC3\xA9mF", "non-ASCII"},
        {std::string("Zm9v\0mFy", 8), "NUL"},
        {"Zg", "missing padding"},
        {"Zg=", "short padding"},
        {"Zm9", "incomplete group"},
        {"Zg===", "too much padding"},
        {"Z===", "three padding characters"},
        {"====", "padding only"},
        {"Zg==Zg==", "padding inside"},
        {"Zm=v", "padding before data"},
        {"Zh==", "unused bits set (1 byte)"},
        {"Zm9=", "unused bits set (2 bytes)"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Base64::decodeStrict(c.text)) << c.why;
    }
    // 60 bytes make 80 characters, enough for one line break, which the strict decoder refuses.
    const std::string twoLines = Base64::encodeLines64(bytesOfLength(60));
    EXPECT_FALSE(Base64::decodeStrict(twoLines)) << "the request form is not a reply form";
}

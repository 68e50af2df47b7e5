/*
 * Compares MD5 digests with known values, and checks the hexadecimal encoder that turns raw digest
 * bytes into text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Md5.h"

using base::Md5;

TEST(Md5Test, KnownDigests) {
    struct Case {
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},  // the UTF-8 bytes are hashed
        {std::string(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // NUL bytes are data
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5::hex(c.input), c.hex) << c.input.substr(0, 40);
        // The raw digest, once encoded, must give the same lower-case text as hex().
        EXPECT_EQ(base::hexEncode(Md5::digest(c.input)), c.hex);
    }
}

TEST(Md5Test, HexEncodingKeepsByteOrderAndCase) {
    // The length is given because the first byte is NUL: built from the bare literal, the string
    // would be empty.
    const std::string bytes("\x00\x0f\xa5\xff", 4);
    EXPECT_EQ(base::hexEncode(bytes), "000fa5ff");
    EXPECT_EQ(base::hexEncode(bytes, true), "000FA5FF");
    EXPECT_EQ(base::hexEncode(std::string()), "");
}

#include <gtest/gtest.h>

#include <string>

#include "platform/base/Base64.h"
#include "platform/base/Md5.h"
#include "platform/base/TripleDes.h"

using base::TripleDes;

namespace {

// A cipher-key text's first 24 characters and an 8-digit IV text, as the settings
// hold them. The expected cipher texts were made with the openssl command-line tool.
const std::string kKey = "0123456789abcdef01234567";
const std::string kIv = "12345678";

std::string encryptedHex(const std::string& plain) {
    auto cipher = TripleDes::encrypt(plain, kKey, kIv);
    return cipher ? base::hexEncode(*cipher) : "(failed)";
}

}  // namespace

TEST(TripleDesTest, KnownVectors) {
    struct Case {
        const char* plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        {"", "22bc564bb5f9355a"},                      // a whole block of padding
        {"{}", "a378ceffa00e44f1"},
        {"12345678", "761fd098576a0e80f8be689b433c7a57"},  // a full block gets one more
        {R"({"a":"1","b":"2"})", "1e822172ea921b51e74cec5292aabaa74ef809c1eb94b8a1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encryptedHex(c.plain), c.cipherHex) << c.plain;
    }
}

TEST(TripleDesTest, EmptyObjectIsOneBlockOfTwelveBase64Characters) {
    auto cipher = TripleDes::encrypt("{}", kKey, kIv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 8u);
    EXPECT_EQ(base::Base64::encode(*cipher), "o3jO/6AORPE=");
}

TEST(TripleDesTest, RoundTripsEveryLengthWithPaddingAlwaysAdded) {
    std::string plain;
    for (size_t n = 0; n <= 33; ++n) {
        auto cipher = TripleDes::encrypt(plain, kKey, kIv);
        ASSERT_TRUE(cipher) << n;
        EXPECT_EQ(cipher->size(), (n + 8) & ~size_t{7}) << n;
        EXPECT_EQ(TripleDes::decrypt(*cipher, kKey, kIv), plain) << n;
        plain += static_cast<char>(0xF0 + n % 16);
    }
}

TEST(TripleDesTest, WrongKeyOrIvSizeFails) {
    const std::string sizes[] = {"", std::string(8, 'k'), std::string(16, 'k'), std::string(23, 'k'),
                                 std::string(25, 'k'), std::string(32, 'k')};
    for (const auto& key : sizes) {
        EXPECT_FALSE(TripleDes::encrypt("x", key, kIv)) << key.size();
        EXPECT_FALSE(TripleDes::decrypt("12345678", key, kIv)) << key.size();
    }
    for (const std::string iv : {"", "1234567", "123456789"}) {
        EXPECT_FALSE(TripleDes::encrypt("x", kKey, iv)) << iv;
        EXPECT_FALSE(TripleDes::decrypt("12345678", kKey, iv)) << iv;
    }
}

TEST(TripleDesTest, DecryptRejectsPartialBlocksAndBadPadding) {
    EXPECT_FALSE(TripleDes::decrypt("", kKey, kIv));
    auto cipher = TripleDes::encrypt("some plain text", kKey, kIv);
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(TripleDes::decrypt(cipher->substr(0, cipher->size() - 1), kKey, kIv));
    EXPECT_FALSE(TripleDes::decrypt(*cipher + "x", kKey, kIv));

    // The first block alone of an 8-byte plain text decrypts to those 8 bytes, so the
    // last byte of the plain text is what the padding check sees.
    struct Case {
        std::string plain;
        std::optional<std::string> decrypted;
    };
    const Case cases[] = {
        {"12345670", std::nullopt},                     // pad byte 0x30: no such padding
        {std::string("1234567\0", 8), std::nullopt},    // pad byte 0
        {std::string("1234567\x09", 8), std::nullopt},  // longer than a block
        {std::string("1234567\x02", 8), std::nullopt},  // "7" is not 0x02
        {std::string("1234567\x01", 8), "1234567"},
        {std::string(8, '\x08'), ""},
    };
    for (const auto& c : cases) {
        auto full = TripleDes::encrypt(c.plain, kKey, kIv);
        ASSERT_TRUE(full);
        EXPECT_EQ(TripleDes::decrypt(full->substr(0, 8), kKey, kIv), c.decrypted) << base::hexEncode(c.plain);
    }
}

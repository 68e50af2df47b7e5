#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>

#include "platform/base/Gzip.h"

using base::gunzip;
using base::gzipCompress;

namespace {

std::string randomBytes(size_t n) {
    std::mt19937 generator(42);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(generator());
    return bytes;
}

std::string zlibCompress(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(size);
    return out;
}

const std::string kText = "x{\"code\":1,\"msg\":\"ok\",\"data\":[1,2,3]}y and some more text to make a body";

}  // namespace

TEST(GzipTest, RoundTrips) {
    const std::string inputs[] = {"", "a", kText, randomBytes(64 * 1024), std::string(1 << 20, 'z'),
                                  randomBytes(300 * 1024)};
    for (const auto& input : inputs) {
        const std::string compressed = gzipCompress(input);
        ASSERT_GE(compressed.size(), 18u);  // gzip header and trailer
        EXPECT_EQ(compressed.substr(0, 3), "\x1f\x8b\x08");
        EXPECT_EQ(gunzip(compressed), input) << input.size();
    }
}

TEST(GzipTest, EmptyInputGivesEmptyOutput) {
    auto out = gunzip("");
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, "");
}

TEST(GzipTest, ZlibHeaderIsAcceptedToo) {
    EXPECT_EQ(gunzip(zlibCompress(kText)), kText);
}

TEST(GzipTest, DamagedOrTruncatedStreamsFail) {
    const std::string good = gzipCompress(kText);
    std::string flippedData = good;
    flippedData[good.size() / 2] ^= 0x55;
    std::string badCrc = good;
    badCrc[good.size() - 6] ^= 0x01;  // the CRC-32 precedes the 4-byte length
    std::string badLength = good;
    badLength[good.size() - 1] ^= 0x01;
    std::string badMagic = good;
    badMagic[1] = 'x';

    struct Case {
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {flippedData, "damaged data"},
        {badCrc, "wrong CRC"},
        {badLength, "wrong length"},
        {badMagic, "not a gzip or zlib header"},
        {good.substr(0, good.size() - 1), "last byte missing"},
        {good.substr(0, good.size() - 8), "trailer missing"},
        {good.substr(0, 10), "header only"},
        {good.substr(0, 1), "one byte"},
        {"plain text, not compressed", "not a stream"},
        {zlibCompress(kText).substr(2), "raw deflate without header"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(gunzip(c.bytes)) << c.why;
    }
}

TEST(GzipTest, BytesAfterTheStreamAreIgnored) {
    EXPECT_EQ(gunzip(gzipCompress(kText) + "trailing"), kText);
}

TEST(GzipTest, OutputAboveTheCapFails) {
    const std::string mebibyte(1 << 20, '\0');
    const std::string compressed = gzipCompress(mebibyte);
    EXPECT_EQ(gunzip(compressed, mebibyte.size()), mebibyte);
    EXPECT_FALSE(gunzip(compressed, mebibyte.size() - 1));
    EXPECT_FALSE(gunzip(gzipCompress("ab"), 1));
    EXPECT_EQ(gunzip(gzipCompress(""), 0), "");
}

TEST(GzipTest, ZipBombStopsAtTheDefaultCap) {
    // A little over the 16 MiB cap of zeros compresses to a few KiB.
    const std::string compressed = gzipCompress(std::string(base::kGunzipDefaultLimit + (1 << 20), '\0'));
    EXPECT_LT(compressed.size(), 64u * 1024);
    EXPECT_FALSE(gunzip(compressed));
}

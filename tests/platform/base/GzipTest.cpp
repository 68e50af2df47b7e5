#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>

#include "platform/base/Gzip.h"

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

// Both ways to inflate, which must agree on every input: gunzip's result, and the
// text gunzipAndRead hands over (nullopt where it refuses without reading).
std::optional<std::string> inflated(std::string_view bytes, size_t maxOutput = base::kGunzipDefaultLimit) {
    std::optional<std::string> read;
    const bool ok = base::gunzipAndRead(bytes, maxOutput, [&](std::string_view text) { read = std::string(text); });
    const std::optional<std::string> whole = base::gunzip(bytes, maxOutput);
    EXPECT_EQ(ok, read.has_value());
    EXPECT_EQ(read, whole) << bytes.size() << " bytes";
    return whole;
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
        EXPECT_EQ(inflated(compressed), input) << input.size();
    }
}

TEST(GzipTest, EmptyInputGivesEmptyOutput) {
    auto out = inflated("");
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, "");
}

TEST(GzipTest, ZlibHeaderIsAcceptedToo) {
    EXPECT_EQ(inflated(zlibCompress(kText)), kText);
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
        EXPECT_FALSE(inflated(c.bytes)) << c.why;
    }
}

TEST(GzipTest, BytesAfterTheStreamAreIgnored) {
    EXPECT_EQ(inflated(gzipCompress(kText) + "trailing"), kText);
}

TEST(GzipTest, OutputAboveTheCapFails) {
    const std::string mebibyte(1 << 20, '\0');
    const std::string compressed = gzipCompress(mebibyte);
    EXPECT_EQ(inflated(compressed, mebibyte.size()), mebibyte);
    EXPECT_FALSE(inflated(compressed, mebibyte.size() - 1));
    EXPECT_FALSE(inflated(gzipCompress("ab"), 1));
    EXPECT_EQ(inflated(gzipCompress(""), 0), "");
}

TEST(GzipTest, ZipBombStopsAtTheDefaultCap) {
    // A little over the 16 MiB cap of zeros compresses to a few KiB.
    const std::string compressed = gzipCompress(std::string(base::kGunzipDefaultLimit + (1 << 20), '\0'));
    EXPECT_LT(compressed.size(), 64u * 1024);
    EXPECT_FALSE(inflated(compressed));
}

// Each thread reuses its compressors and its decompressor: a call that failed
// half-way leaves nothing behind for the next one.
TEST(GzipTest, StreamsAreReusedCleanlyAfterAFailure) {
    const std::string big = randomBytes(200 * 1024);
    const std::string compressed = gzipCompress(big);
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(inflated(compressed.substr(0, compressed.size() / 2)));
        EXPECT_FALSE(inflated(compressed, big.size() - 1));
        EXPECT_EQ(inflated(gzipCompress(kText)), kText);
        EXPECT_EQ(inflated(compressed), big);
    }
}

// Every kind makes a standard gzip stream: zlib's own inflate reads it.
TEST(GzipTest, EveryKindIsPlainGzip) {
    const std::string inputs[] = {"", kText, randomBytes(70 * 1024), std::string(300 * 1024, '7')};
    for (const auto kind : {base::GzipKind::Default, base::GzipKind::Fast}) {
        for (const auto& input : inputs) {
            const std::string compressed = gzipCompress(input, kind);
            z_stream stream{};
            ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
            std::string out(input.size() + 1, '\0');
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
            stream.avail_in = static_cast<uInt>(compressed.size());
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << static_cast<int>(kind) << " " << input.size();
            out.resize(stream.total_out);
            inflateEnd(&stream);
            EXPECT_EQ(out, input);
        }
    }
}

// The stated length of a gzip trailer is only a hint: a wrong one neither cuts
// the output short nor lets it pass the cap.
TEST(GzipTest, WrongStatedLengthIsOnlyAHint) {
    const std::string input = randomBytes(100 * 1024);
    std::string understated = gzipCompress(input);
    understated.replace(understated.size() - 4, 4, std::string("\x10\0\0\0", 4));
    EXPECT_FALSE(inflated(understated));  // zlib checks the length after the data
    EXPECT_EQ(inflated(gzipCompress(input) + std::string(4, '\xff')), input);
    EXPECT_FALSE(inflated(gzipCompress(input), 1000));
}

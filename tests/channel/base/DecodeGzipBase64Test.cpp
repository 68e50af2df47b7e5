/*
 * These tests pin down the body format of the channel transport from both ends. Coding writes
 * JSON, takes its Base64, adds a key table entry to each character code, joins the sums with "_"
 * between two marker characters and gzips the text; decoding runs the same steps backwards.
 * Requests and replies differ in their line breaks: codingJSON pairs with decodingRequest,
 * codingReply with decodingJSON. Broken bodies are built by entering the chain half way, through
 * scramble or gzipCompress, so that a chosen step has to refuse them.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "channel/base/DecodeGzipBase64.h"
#include "platform/base/Base64.h"
#include "platform/base/Gzip.h"
#include "platform/base/Json.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "tests/channel/support/ChannelTest.h"

using base::Value;

namespace {

// The number list of a coded body, without its markers.
std::vector<std::string> numbersOf(const std::string& body) {
    const std::string text = base::gunzip(body).value_or("");
    EXPECT_GE(text.size(), 2u);
    // The first and last character are dropped whatever they are: "x180_106_136_182y" has 17
    // characters, and the 15 from index 1 on split into four numbers.
    return base::split(text.substr(1, text.size() - 2), "_");
}

// A random JSON value: nested objects and arrays, texts with ASCII, control
// characters, CJK and characters outside the basic plane, integers, reals, booleans
// and nulls.
Value randomJson(std::mt19937& random, int depth) {
    // At depth 0 only kinds 0 to 5 can come up, all of them scalars, which is what ends the
    // recursion. Above that, 6 is an array and 7 an object.
    const int kind = static_cast<int>(random() % (depth > 0 ? 8 : 6));
    switch (kind) {
    case 0: return nullptr;
    case 1: return random() % 2 == 0;
    // The generator yields 0 to 4294967295, so widening to 64 bits before subtracting gives the
    // whole range from -2147483648 to 2147483647 without overflow.
    case 2: return static_cast<int64_t>(random()) - (int64_t{1} << 31);
    // A 32-bit integer scaled by a power of two is exact in a double, for example 3 with exponent
    // -1 is 1.5. The round trip compares for equality, so the writer has to print enough digits to
    // restore every bit.
    case 3: return std::ldexp(static_cast<double>(random()), -static_cast<int>(random() % 40));
    case 4:
    case 5: {
        // The quote, backslash, newline and \x01 have to be escaped in JSON, while '/', '=' and
        // '+' also occur in Base64 itself. The emoji takes four bytes in UTF-8.
        static const char32_t alphabet[] = {U'a', U'Z', U'0', U' ', U'"', U'\\', U'\n', U'\x01', U'/',
                                            U'中', U'文', U'é', U'😀', U'\x7f', U'=', U'+'};
        std::string text;
        // 0 to 11 characters, so empty texts turn up too.
        const size_t length = random() % 12;
        for (size_t i = 0; i < length; ++i) base::appendUtf8(text, alphabet[random() % std::size(alphabet)]);
        return text;
    }
    case 6: {
        Value array = Value::array();
        for (size_t i = random() % 5; i > 0; --i) array.push_back(randomJson(random, depth - 1));
        return array;
    }
    default: {
        Value object = Value::object();
        // Keys run from k0 to k99 and may repeat; a repeated key overwrites the earlier value, so
        // the object can end up with fewer members than were drawn.
        for (size_t i = random() % 5; i > 0; --i) object["k" + std::to_string(random() % 100)] = randomJson(random, depth - 1);
        return object;
    }
    }
}

}  // namespace

// Fixture that hands the known key table to the coder, so that the expected sums can be worked out
// by hand. ConfiguredTableComesFromSettings leaves the argument out on purpose.
class DecodeGzipBase64Test : public testsupport::ChannelTest {
protected:
    const DecodeGzipBase64::KeyTable& table() { return keyTable(); }
};

TEST_F(DecodeGzipBase64Test, EmptyDictionaryIsFourScrambledCharacters) {
    // "{}" is "e30=" in Base64; the key table starts "O7Xy".
    const std::optional<std::string> body = DecodeGzipBase64::codingJSON(Value::object(), table());
    ASSERT_TRUE(body);
    EXPECT_EQ(base::gunzip(*body), "x180_106_136_182y");  // 'e'+'O', '3'+'7', '0'+'X', '='+'y'
    EXPECT_EQ(DecodeGzipBase64::decodingRequest(*body, table()), Value::object());
}

TEST_F(DecodeGzipBase64Test, RequestLinesBreakAfter64CharactersWithScrambledCrLf) {
    const Value params = {{"z", "demo01"}, {"b", "pass1234"}, {"c", "3"}, {"d", "g100"}, {"e", "AD00"}};
    // 48 bytes fill exactly 64 Base64 characters, so a second line needs at least 49. These
    // parameters make 59 bytes without spaces, which is 80 characters.
    ASSERT_GT(base::Json::writeCompact(params).size(), 48u);
    const std::optional<std::string> body = DecodeGzipBase64::codingJSON(params, table());
    ASSERT_TRUE(body);
    const std::vector<std::string> numbers = numbersOf(*body);
    // Indices 64 and 65 hold the line break; more than 66 numbers means that the second line has
    // really begun.
    ASSERT_GT(numbers.size(), 66u);
    // CR and LF are scrambled like other characters and take up positions of their own. The key
    // starts over at position 64, hence entry 0 again.
    EXPECT_EQ(numbers[64], "92");  // CR (13) + key entry 0 'O' (79)
    EXPECT_EQ(numbers[65], "65");  // LF (10) + key entry 1 '7' (55)
    EXPECT_EQ(DecodeGzipBase64::decodingRequest(*body, table()), params);
    // The same text as a reply is refused: replies carry one unbroken line.
    EXPECT_FALSE(DecodeGzipBase64::decodingJSON(*body, table()));
}

TEST_F(DecodeGzipBase64Test, RepliesAreOneLine) {
    // The 80 letters of "tk" alone push the Base64 well past 64 characters, where a request would
    // break its line.
    const Value reply = {{"z", 1}, {"x", "登录成功"}, {"b", "demo01"}, {"tk", std::string(80, 't')}};
    const std::optional<std::string> body = DecodeGzipBase64::codingReply(reply, table());
    ASSERT_TRUE(body);
    const std::string base64 = base::Base64::encode(base::Json::writeCompact(reply));
    // One number for each Base64 character; an inserted CR LF would make the list two longer.
    EXPECT_EQ(numbersOf(*body).size(), base64.size());
    EXPECT_EQ(DecodeGzipBase64::decodingJSON(*body, table()), reply);
}

// The top level has to be an object or an array. Texts, numbers and null are refused, while an
// empty array is still a container.
TEST_F(DecodeGzipBase64Test, OnlyContainersAreCoded) {
    EXPECT_FALSE(DecodeGzipBase64::codingJSON(Value("text"), table()));
    EXPECT_FALSE(DecodeGzipBase64::codingJSON(Value(5), table()));
    EXPECT_FALSE(DecodeGzipBase64::codingJSON(Value(), table()));
    EXPECT_TRUE(DecodeGzipBase64::codingJSON(Value::array(), table()));
}

TEST_F(DecodeGzipBase64Test, UndecodableRepliesAreRefused) {
    const std::string good = *DecodeGzipBase64::codingReply({{"z", 1}}, table());
    const std::string goodText = *base::gunzip(good);
    struct Case {
        const char* name;
        std::string body;
    };
    // The cases follow the decoding steps: gzip first, then the number list, the unscrambled
    // characters and at last the JSON. A gzip stream ends in eight bytes of checksum and length,
    // so cutting six leaves the compressed data whole and only the trailer short. In "outside
    // Base64" the first sum is 112, and 112 - 79 gives 33, which is '!'. The signed part would
    // equal a good number if the sign were accepted.
    const Case cases[] = {
        {"empty body", ""},
        {"not gzip", "plain text"},
        {"truncated stream", good.substr(0, good.size() - 6)},
        {"markers only", base::gzipCompress("xy")},
        {"one character", base::gzipCompress("x")},
        {"empty part", base::gzipCompress("x180__136_182y")},
        {"letter in a part", base::gzipCompress("x180_1a6_136_182y")},
        {"signed part", base::gzipCompress("x180_+106_136_182y")},
        {"invalid UTF-8", base::gzipCompress("x180_106_136_182\xff")},
        {"outside Base64", base::gzipCompress("x112_106_136_182y")},  // '!' + 'O'
        {"beyond ASCII", base::gzipCompress("x99999_106_136_182y")},
        {"Base64 of a scalar", DecodeGzipBase64::scramble(base::Base64::encode("5"), table())},
        {"Base64 of bytes that are not UTF-8",
         DecodeGzipBase64::scramble(base::Base64::encode("{\"a\":\"\xff\"}"), table())},
        {"Base64 of text that is not JSON", DecodeGzipBase64::scramble(base::Base64::encode("{nope"), table())},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeGzipBase64::decodingJSON(c.body, table())) << c.name;
    // Whatever the markers are, they are dropped, multi-byte ones included.
    EXPECT_EQ(DecodeGzipBase64::decodingJSON(base::gzipCompress("a" + goodText.substr(1, goodText.size() - 2) + "中"),
                                             table()),
              Value({{"z", 1}}));
}

TEST_F(DecodeGzipBase64Test, HugeReplyIsRefusedAtTheCapWithoutInflatingIt) {
    // Twice the cap of one repeated digit compresses to a few kilobytes.
    std::string bomb = "x";
    bomb.append(2 * DecodeGzipBase64::kMaxDecodedSize, '1');
    const std::string body = base::gzipCompress(bomb);
    bomb.clear();
    // The text is longer than twice the cap while the body stays below 200000 bytes, so the
    // compressed length gives no hint of the size to come.
    ASSERT_LT(body.size(), 200'000u);
    EXPECT_FALSE(DecodeGzipBase64::decodingJSON(body, table()));
    EXPECT_FALSE(DecodeGzipBase64::decodingRequest(body, table()));
}

TEST_F(DecodeGzipBase64Test, DeeplyNestedRepliesAreRefused) {
    // Wraps "1" in depth pairs plus one outer array, so the result is depth + 1 levels deep:
    // nested(2, "[", "]") is "[[[1]]]". That is why limit - 1 is the deepest accepted argument
    // below and limit the first refused one.
    auto nested = [](size_t depth, const char* open, const char* close) {
        std::string json;
        for (size_t i = 0; i < depth; ++i) json += open;
        json += "1";
        for (size_t i = 0; i < depth; ++i) json += close;
        return "[" + json + "]";
    };
    // Scrambles hand-written JSON text directly, so no Value of that depth has to be built and the
    // decoder sees the text exactly as given.
    auto body = [this](const std::string& json) { return DecodeGzipBase64::scramble(base::Base64::encode(json), table()); };
    const size_t limit = DecodeGzipBase64::kMaxNestingDepth;
    EXPECT_TRUE(DecodeGzipBase64::decodingJSON(body(nested(limit - 1, "[", "]")), table()));
    EXPECT_FALSE(DecodeGzipBase64::decodingJSON(body(nested(limit, "[", "]")), table()));
    EXPECT_TRUE(DecodeGzipBase64::decodingJSON(body(nested(limit - 1, "{\"a\":", "}")), table()));
    EXPECT_FALSE(DecodeGzipBase64::decodingJSON(body(nested(limit, "{\"a\":", "}")), table()));
    // Brackets inside texts (escaped quotes included) do not count.
    EXPECT_TRUE(DecodeGzipBase64::decodingJSON(body("[\"\\\"" + std::string(1000, '[') + "\"]"), table()));
    // Deep enough to overflow the stack of a recursive reader.
    EXPECT_FALSE(DecodeGzipBase64::decodingJSON(body(nested(500000, "[", "]")), table()));
}

TEST_F(DecodeGzipBase64Test, RoundTripOfRandomJson) {
    // The fixed seed gives the same values on each run, so a failure can be repeated; the dumped
    // value in the message shows which one it was.
    std::mt19937 random(20240607);
    for (int i = 0; i < 300; ++i) {
        Value value = Value::object();
        for (size_t n = random() % 6; n > 0; --n) value["p" + std::to_string(n)] = randomJson(random, 3);
        // Every fifth round, starting with the first, puts the object into an array, so that both
        // kinds of container are tried at the top level.
        if (i % 5 == 0) value = Value::array({value, randomJson(random, 2)});
        const std::optional<std::string> request = DecodeGzipBase64::codingJSON(value, table());
        ASSERT_TRUE(request) << value.dump();
        EXPECT_EQ(DecodeGzipBase64::decodingRequest(*request, table()), value) << value.dump();
        const std::optional<std::string> reply = DecodeGzipBase64::codingReply(value, table());
        ASSERT_TRUE(reply) << value.dump();
        EXPECT_EQ(DecodeGzipBase64::decodingJSON(*reply, table()), value) << value.dump();
    }
}

// Big bodies go through the reused compressor and decompressor one after another,
// and what is sent is a gzip stream a standard inflate reads.
TEST_F(DecodeGzipBase64Test, LargeBodiesRoundTripAndAreStandardGzip) {
    Value records = Value::array();
    for (int i = 0; i < 6000; ++i) {
        records.push_back({{"z", "order" + std::to_string(i)}, {"b", "6.00"}, {"x", "支付"}});
    }
    const Value big = {{"code", 1}, {"data", records}};
    // The second round starts right after the first one ended with a truncated body, so it also
    // shows that a failed decode leaves nothing behind that spoils the next one.
    for (int round = 0; round < 2; ++round) {
        const std::optional<std::string> request = DecodeGzipBase64::codingJSON(big, table());
        ASSERT_TRUE(request);
        EXPECT_EQ(DecodeGzipBase64::decodingRequest(*request, table()), big);
        const std::optional<std::string> reply = DecodeGzipBase64::codingReply(big, table());
        ASSERT_TRUE(reply);
        EXPECT_EQ(DecodeGzipBase64::decodingJSON(*reply, table()), big);
        EXPECT_FALSE(DecodeGzipBase64::decodingJSON(reply->substr(0, reply->size() / 2), table()));
    }

    const std::string body = *DecodeGzipBase64::codingReply({{"z", 1}, {"x", "登录成功"}}, table());
    z_stream stream{};
    // 15 is the largest window, 32 KB, and adding 16 makes zlib accept a gzip header only, not a
    // zlib one.
    ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    // Ample room: the JSON is 26 bytes, its Base64 36 characters, and with at most three digits
    // each plus separators and markers the text stays within 145 characters.
    std::string text(4096, '\0');
    // zlib declares next_in without const by default, but inflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    // With the whole input and enough room given, Z_STREAM_END means that the stream is complete
    // and its checksum and length matched.
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    text.resize(stream.total_out);
    inflateEnd(&stream);
    EXPECT_EQ(text, *base::gunzip(body));
}

// Only whole CR LF pairs are line breaks of a request; a lone CR is not Base64.
TEST_F(DecodeGzipBase64Test, RequestLinesDropOnlyWholeLineBreaks) {
    // Seven bytes of JSON make twelve Base64 characters. The cut after four lies far from position
    // 64, so a break is accepted there as well.
    const std::string base64 = base::Base64::encode("{\"a\":1}");
    const auto body = [this](const std::string& text) { return DecodeGzipBase64::scramble(text, table()); };
    EXPECT_EQ(DecodeGzipBase64::decodingRequest(body(base64.substr(0, 4) + "\r\n" + base64.substr(4)), table()),
              Value({{"a", 1}}));
    EXPECT_FALSE(DecodeGzipBase64::decodingRequest(body(base64.substr(0, 4) + "\r" + base64.substr(4)), table()));
    EXPECT_FALSE(DecodeGzipBase64::decodingRequest(body(base64.substr(0, 4) + "\n" + base64.substr(4)), table()));
    // Taking out the pair leaves one CR behind, and that is refused.
    EXPECT_FALSE(DecodeGzipBase64::decodingRequest(body(base64 + "\r\r\n"), table()));
}

TEST_F(DecodeGzipBase64Test, KeyTableText) {
    const std::string good = kKeyTableText;
    EXPECT_TRUE(DecodeGzipBase64::keyTableFromText(good));
    // The table text is taken literally, without escapes: the backslash is one entry of its own.
    EXPECT_EQ((*DecodeGzipBase64::keyTableFromText(good))[20], u'\\');
    EXPECT_FALSE(DecodeGzipBase64::keyTableFromText(good.substr(1)));
    EXPECT_FALSE(DecodeGzipBase64::keyTableFromText(good + "A"));
    // From here on the byte length stays right, so it is the replaced character that counts: a
    // space, 0x7f, and an 'é' whose two bytes stand in for two entries.
    EXPECT_FALSE(DecodeGzipBase64::keyTableFromText(" " + good.substr(1)));
    EXPECT_FALSE(DecodeGzipBase64::keyTableFromText("\x7f" + good.substr(1)));
    EXPECT_FALSE(DecodeGzipBase64::keyTableFromText("\xc3\xa9" + good.substr(2)));
}

TEST_F(DecodeGzipBase64Test, ConfiguredTableComesFromSettings) {
    const Value params = {{"z", "demo01"}};
    const std::optional<std::string> body = DecodeGzipBase64::codingJSON(params);
    ASSERT_TRUE(body);
    // Coded with the configured table and decoded with the fixture's, which works only if the two
    // agree.
    EXPECT_EQ(DecodeGzipBase64::decodingRequest(*body, table()), params);
    EXPECT_EQ(DecodeGzipBase64::decodingJSON(*DecodeGzipBase64::codingReply(params, table())), params);

    writeBundleFile("Settings.plist", "<plist><dict/></plist>");
    // The settings were already read above, so the new file counts only after a reload. Without a
    // table in it, coding and decoding give no value instead of falling back to another table.
    base::Settings::reload();
    EXPECT_FALSE(DecodeGzipBase64::getArray());
    EXPECT_FALSE(DecodeGzipBase64::codingJSON(params));
    EXPECT_FALSE(DecodeGzipBase64::decodingJSON(*body));
}

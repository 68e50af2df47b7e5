/*
 * Checks property lists read into values from XML and binary form, and values written as XML.
 * Kinds without a counterpart are mapped: data becomes Base64 text, dates become seconds since
 * 1970, and nulls disappear on writing. Good binary lists come from the plist library or from
 * binaryList(), which assembles them byte by byte so that wrong references, lengths and markers
 * can be put in on purpose. Damaged input must give no value at all, not a partial one.
 */
#include <gtest/gtest.h>

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "tests/support/PlatformTest.h"

using base::Plist;
using base::Value;

class PlistTest : public testsupport::PlatformTest {};

namespace {

// The body goes in as it stands, without escaping, so broken markup can be passed through it.
std::string xmlList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A binary list of these objects (each its marker and content) with offsets and
// references of one byte (lists under 256 bytes) and top as its root.
std::string binaryList(const std::vector<std::string>& objects, uint64_t top = 0) {
    std::string out = "bplist00";
    std::vector<size_t> offsets;
    for (const std::string& object : objects) {
        // Offsets count from the start of the list, header included, so the first object is at 8.
        offsets.push_back(out.size());
        out += object;
    }
    const size_t table = out.size();
    // The longest list here, the forty arrays of three bytes, has its last object at 8 + 40 * 3 =
    // 128, which still fits one byte.
    for (const size_t offset : offsets) out += static_cast<char>(offset);
    std::string trailer(32, '\0');
    // Bytes 6 and 7 of the trailer give the width of an offset and of a reference, one byte each.
    trailer[6] = 1;
    trailer[7] = 1;
    const uint64_t numbers[] = {objects.size(), top, table};
    for (int n = 0; n < 3; ++n) {
        // Writes each number big-endian, the top byte first with a shift of 56. The object count
        // lands at byte 8, the root at 16 and the start of the offset table at 24.
        for (int i = 0; i < 8; ++i) trailer[8 + n * 8 + i] = static_cast<char>((numbers[n] >> (56 - 8 * i)) & 0xFF);
    }
    return out + trailer;
}

}  // namespace

TEST_F(PlistTest, XmlRoundTripKeepsTypesAndOrder) {
    const Value original = {
        {"zeta", "last key first"},
        {"text", "a <b> & \"c\" 中文 🎮"},
        {"negative", -7},
        {"large", std::numeric_limits<int64_t>::max()},
        {"real", 0.1},
        {"yes", true},
        {"no", false},
        {"empty", ""},
        {"list", {"x", 1, Value::object(), Value::array()}},
        {"nested", {{"inner", {{"deep", 2.5}}}}},
    };
    const std::string xml = Plist::writeXml(original);
    ASSERT_FALSE(xml.empty());
    // A terminator counted into the length of the text would show up here as a NUL.
    EXPECT_EQ(xml.find('\0'), std::string::npos);
    const auto back = Plist::parse(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original);
    // Keys keep the order they were written in; sorted, "empty" would come first.
    EXPECT_EQ(back->begin().key(), "zeta");
    EXPECT_TRUE((*back)["negative"].is_number_integer());
    EXPECT_TRUE((*back)["real"].is_number_float());
}

TEST_F(PlistTest, NullsAreLeftOut) {
    const Value withNulls = {{"keep", 1}, {"drop", nullptr}, {"list", {1, nullptr, 2}}};
    const auto back = Plist::parse(Plist::writeXml(withNulls));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (Value{{"keep", 1}, {"list", {1, 2}}}));
    // A null at the top leaves nothing to write, so the result is empty text and not an empty
    // list.
    EXPECT_EQ(Plist::writeXml(nullptr), "");
}

TEST_F(PlistTest, UnsignedBeyondTheSignedRangeKeepsItsMagnitude) {
    const Value big = {{"n", std::numeric_limits<uint64_t>::max()}, {"small", uint64_t{5}}};
    const auto back = Plist::parse(Plist::writeXml(big));
    ASSERT_TRUE(back);
    // 2^64 - 1 does not fit int64_t, and the nearest double is 2^64, so this compares the
    // magnitude and not every digit.
    EXPECT_DOUBLE_EQ((*back)["n"].get<double>(), 18446744073709551615.0);
    EXPECT_EQ((*back)["small"], 5);
}

TEST_F(PlistTest, XmlKindsBecomeValues) {
    struct Case {
        const char* body;
        Value expected;
    };
    // Whitespace inside data is dropped. 2001 begins at 978307200, so the date ten seconds later
    // reads as 978307210.
    const Case cases[] = {
        {"<string>hi</string>", "hi"},
        {"<integer>-42</integer>", -42},
        {"<real>2.5</real>", 2.5},
        {"<true/>", true},
        {"<false/>", false},
        {"<dict/>", Value::object()},
        {"<array/>", Value::array()},
        {"<data>AAEC/w==</data>", "AAEC/w=="},
        {"<data>\n\tAAEC\n\t</data>", "AAEC"},
        // Dates read as seconds since 1970.
        {"<date>2001-01-01T00:00:10Z</date>", 978307210.0},
        {"<date>2020-01-01T00:00:00Z</date>", 1577836800.0},
        {"<dict><key>a</key><array><integer>1</integer><string>two</string></array></dict>",
         Value{{"a", {1, "two"}}}},
    };
    for (const auto& c : cases) {
        const auto value = Plist::parse(xmlList(c.body));
        ASSERT_TRUE(value) << c.body;
        EXPECT_EQ(*value, c.expected) << c.body;
    }
}

TEST_F(PlistTest, ReadsBinaryLists) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "game_id", plist_new_uint(1001));
    plist_dict_set_item(root, "name", plist_new_string("游戏"));
    plist_dict_set_item(root, "ratio", plist_new_real(0.75));
    plist_dict_set_item(root, "on", plist_new_bool(1));
    // The length is passed because the data starts with a NUL. The three bytes read back as
    // "AAEC".
    plist_dict_set_item(root, "bytes", plist_new_data("\x00\x01\x02", 3));
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_string("x"));
    // The dictionary owns the array from here on, so freeing root frees it too.
    plist_dict_set_item(root, "list", list);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    plist_free(root);
    ASSERT_NE(bin, nullptr);
    // Copied with its length, since the list contains NUL bytes, and before the library's buffer
    // is freed.
    const std::string bytes(bin, length);
    plist_to_bin_free(bin);

    const auto value = Plist::parse(bytes);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, (Value{{"game_id", 1001}, {"name", "游戏"}, {"ratio", 0.75}, {"on", true},
                             {"bytes", "AAEC"}, {"list", {"x"}}}));

    // Cut anywhere, the same list is refused, never half read.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(Plist::parse(std::string_view(bytes).substr(0, cut))) << cut;
    }
}

TEST_F(PlistTest, ReadsEveryKindOfBinaryObject) {
    using namespace std::string_literals;
    // In a marker the high four bits give the kind and the low four the size or count. \xD6 is
    // followed by six key references and then six value references, so key 1, "a", goes with
    // object 7, whose eight FF bytes are -1.
    const std::string list = binaryList({
        "\xD6\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C"s,  // a dictionary of six
        "\x51" "a"s, "\x51" "u"s, "\x51" "d"s, "\x52" "id"s, "\x53" "big"s, "\x51" "f"s,
        "\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s,                     // eight bytes: signed
        "\x62\x00\xE9\x6E\x38"s,                                         // UTF-16 "é游"
        "\x33\x00\x00\x00\x00\x00\x00\x00\x00"s,                     // the date epoch
        "\x80\x07"s,                                                      // a keyed-archive UID
        "\x14" + std::string(15, '\0') + "\x05"s,                          // sixteen bytes
        "\x22\x3F\x00\x00\x00"s,                                         // a 4-byte real
    });
    const auto value = Plist::parse(list);
    ASSERT_TRUE(value);
    // Binary dates count from 2001, so zero becomes 978307200. The UID reads as its plain number.
    EXPECT_EQ(*value, (Value{{"a", -1}, {"u", "é游"}, {"d", 978307200.0}, {"id", 7}, {"big", 5}, {"f", 0.5}}));
}

// Damaged or hostile binary lists give no value: never an abort, a recursion
// without end or memory without bound.
TEST_F(PlistTest, DamagedBinaryListsGiveNoValue) {
    using namespace std::string_literals;
    std::vector<std::string> doubling;  // forty arrays, each referring twice to the next
    // Each array names the next one twice, so following every reference would visit 2^40 leaves
    // from a list of under 250 bytes.
    for (int i = 0; i < 40; ++i) doubling.push_back("\xA2"s + static_cast<char>(i + 1) + static_cast<char>(i + 1));
    doubling.push_back("\x09");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"found by fuzzing", base::Files::readFile(std::string(GAMEHOST_TEST_DATA_DIR) + "/damaged-binary.plist")
                                 .value_or("")},
        {"an array holding itself", binaryList({"\xA1\x00"s})},
        {"references doubling forty times", binaryList(doubling)},
        {"a text longer than the objects", binaryList({"\x5F\x10\xFF" "ab"s})},
        {"a key that is no text", binaryList({"\xD1\x01\x02"s, "\x10\x01"s, "\x09"s})},
        {"a key holding a NUL", binaryList({"\xD1\x01\x02"s, "\x53" "a\0b"s, "\x09"s})},
        {"a reference beyond the objects", binaryList({"\xA1\x05"s})},
        {"a root beyond the objects", binaryList({"\x09"s}, 3)},
        {"an unknown marker", binaryList({"\x70"s})},
        {"a trailer only", "bplist00" + std::string(32, '\0')},
    };
    // An unreadable file becomes empty text, which would be refused as well, so the size proves
    // that the real sample was loaded.
    ASSERT_EQ(cases[0].bytes.size(), 190u);
    for (const auto& c : cases) EXPECT_FALSE(Plist::parse(c.bytes)) << c.name;
}

TEST_F(PlistTest, DamagedInputGivesNoValue) {
    std::string deep;
    // A reader that recursed once per level without a limit could exhaust the stack here.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    const std::string cases[] = {
        "",
        "garbage",
        "{\"json\": true}",
        "bplist00garbage",
        xmlList("<dict><key>a</key><string>unclosed"),
        xmlList("<array><string>x</string></dict>"),
        xmlList("<dict><string>value without key</string></dict>"),
        xmlList(deep),
    };
    for (const auto& bytes : cases) EXPECT_FALSE(Plist::parse(bytes)) << bytes.substr(0, 80);
}

TEST_F(PlistTest, ModestNestingIsRead) {
    std::string body;
    for (int i = 0; i < 300; ++i) body += "<array>";
    // The innermost array makes 301 levels, which must still be read, while the 100000 of the
    // damaged case are refused.
    body += "<array/>";
    for (int i = 0; i < 300; ++i) body += "</array>";
    EXPECT_TRUE(Plist::parse(xmlList(body)));
}

TEST_F(PlistTest, ReadsFiles) {
    const auto path = tempDir() / "list.plist";
    // The file does not exist yet, and reading it gives no value.
    EXPECT_FALSE(Plist::read(path));
    ASSERT_TRUE(base::Files::writeAtomically(path, Plist::writeXml({{"game_id", "77"}})));
    const auto value = Plist::read(path);
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["game_id"], "77");
    EXPECT_FALSE(Plist::read(tempDir()));  // a folder is no list
}

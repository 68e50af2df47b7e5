/*
 * Pins down the text, configuration, device and image helpers of DataFormatRules, mostly with
 * tables of input and expected result. The helpers read process-wide state, so the tests place
 * that state first: a bundle file, a random source, device details, the clock, a network reply or
 * the screen's insets. Several tables change such state on every pass of the loop, which also
 * shows that the helper reads it afresh at each call.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/Device.h"
#include "platform/base/Plist.h"
#include "platform/base/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "sdkkit/DataFormatRules.h"
#include "tests/sdkkit/support/LayerTest.h"

// Takes the random source back after each test. The one set in RandomIsAlwaysFiveDigits refers to
// that test's local table, which is gone once the test ends.
class DataFormatRulesTest : public testsupport::LayerTest {
protected:
    void TearDown() override {
        base::Random::reset();
        LayerTest::TearDown();
    }
};

// Blank covers a missing text, whitespace including the ideographic space U+3000, and the exact
// texts "NULL" and "(null)". Lower-case "null" and "<null>" count as real text, and so does "0".
TEST_F(DataFormatRulesTest, BlankTexts) {
    struct Case {
        std::optional<std::string> text;
        bool blank;
    };
    const Case cases[] = {
        {std::nullopt, true}, {"", true},        {"   ", true},      {"\n", true},  {" \t\r\n\u3000", true},
        {"NULL", true},       {"(null)", true},  {"<null>", false},  {"null", false}, {" a ", false},
        {"0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFormatRules::isBlankString(c.text), c.blank) << c.text.value_or("nil");

    const base::Value null;
    const base::Value text = "x";
    const base::Value number = 0;
    // The cast selects the overload that takes a JSON value pointer rather than the one for
    // optional text.
    EXPECT_TRUE(DataFormatRules::isBlankString(static_cast<const base::Value*>(nullptr)));
    EXPECT_TRUE(DataFormatRules::isBlankString(&null));
    EXPECT_FALSE(DataFormatRules::isBlankString(&text));
    // The number 0 is a value that is present, so it is not blank.
    EXPECT_FALSE(DataFormatRules::isBlankString(&number));
}

// A container of the wrong kind counts as blank: a filled array is a blank dictionary, and a
// filled dictionary is a blank array. Callers can rely on the kind once the check has returned
// false.
TEST_F(DataFormatRulesTest, BlankContainers) {
    const base::Value null;
    const base::Value emptyDict = base::Value::object();
    const base::Value dict = {{"a", 1}};
    const base::Value emptyArray = base::Value::array();
    const base::Value array = base::Value::array({1});
    EXPECT_TRUE(DataFormatRules::isBlankDictionary(nullptr));
    EXPECT_TRUE(DataFormatRules::isBlankDictionary(&null));
    EXPECT_TRUE(DataFormatRules::isBlankDictionary(&emptyDict));
    EXPECT_TRUE(DataFormatRules::isBlankDictionary(&array));
    EXPECT_FALSE(DataFormatRules::isBlankDictionary(&dict));
    EXPECT_TRUE(DataFormatRules::isBlankArr(&emptyArray));
    EXPECT_TRUE(DataFormatRules::isBlankArr(&dict));
    EXPECT_FALSE(DataFormatRules::isBlankArr(&array));
}

// Both parsers hand back whatever the JSON holds at its top level, so the dictionary one returns
// an array for "[1,2]". Callers must check the kind themselves; bad or missing text gives an empty
// result.
TEST_F(DataFormatRulesTest, JsonTextsParseWithoutTypeCheck) {
    EXPECT_EQ(DataFormatRules::dictionaryWithJsonString(R"({"a":1})"), base::Value({{"a", 1}}));
    EXPECT_EQ(DataFormatRules::dictionaryWithJsonString("[1,2]"), base::Value::array({1, 2}));
    EXPECT_EQ(DataFormatRules::arrayWithJsonString(R"({"a":1})"), base::Value({{"a", 1}}));
    EXPECT_FALSE(DataFormatRules::dictionaryWithJsonString("not json"));
    EXPECT_FALSE(DataFormatRules::dictionaryWithJsonString(std::nullopt));
}

// Non-ASCII text passes through unescaped, as do "-", "_", "." and "~"; a space becomes "%20", not
// "+".
TEST_F(DataFormatRulesTest, UrlEncodeEscapesExactlyTheListedCharacters) {
    EXPECT_EQ(DataFormatRules::urlEncodeStr("a b?&=中-_.~"), "a%20b%3F%26%3D中-_.~");
    EXPECT_EQ(DataFormatRules::urlEncodeStr("!@#$^%*+,:;'\"`<>()[]{}/\\|"),
              "%21%40%23%24%5E%25%2A%2B%2C%3A%3B%27%22%60%3C%3E%28%29%5B%5D%7B%7D%2F%5C%7C");
}

// The test is the UTF-8 length of a character. "é" takes two bytes and the emoji four, so neither
// counts, while the last case takes three and counts although it is not Chinese.
TEST_F(DataFormatRulesTest, ChineseCharacterIsAThreeByteCharacter) {
    struct Case {
        const char* text;
        bool has;
    };
    const Case cases[] = {
        {"", false}, {"abc", false}, {"é", false}, {"😀", false}, {"a中", true}, {"😀b中", true}, {"ࠀ", true},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFormatRules::isHasChineseChar(c.text), c.has) << c.text;
}

// A number is turned into text, 77 to "77". A blank or missing id, or no list, gives "" rather
// than "(null)".
TEST_F(DataFormatRulesTest, GameIdFromTheConfigurationList) {
    struct Case {
        base::Value list;  // null: no list at all
        const char* gameId;
    };
    const Case cases[] = {
        {{{"game_id", "1001"}}, "1001"},
        {{{"game_id", 77}}, "77"},
        {{{"game_id", "  "}}, ""},
        {{{"other", "1"}}, ""},
        {base::Value(), ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same bundle file, so a helper that remembered its first answer
        // would fail from the second case on. A null list is written as empty content.
        writeBundleFile("VZJHPLIST.plist", c.list.is_null() ? "" : base::Plist::writeXml(c.list));
        EXPECT_EQ(DataFormatRules::VZJHGetGameID(), c.gameId) << c.list.dump();
    }
}

// Unlike the game id, a missing key gives the text "(null)", while a key present with an empty
// value gives "". A true value reads as "1", the same as the number 1.
TEST_F(DataFormatRulesTest, ConfigurationTextsAreReadAsDescribed) {
    struct Case {
        base::Value list;  // null: no list at all
        const char* privacy;
    };
    const Case cases[] = {
        {{{"privacy", "1"}}, "1"},
        {{{"privacy", 1}}, "1"},
        {{{"privacy", true}}, "1"},
        {{{"privacy", ""}}, ""},
        {{{"other", "1"}}, "(null)"},
        {base::Value(), "(null)"},
    };
    for (const Case& c : cases) {
        writeBundleFile("VZJHPLIST.plist", c.list.is_null() ? "" : base::Plist::writeXml(c.list));
        EXPECT_EQ(DataFormatRules::configurationText("privacy"), c.privacy) << c.list.dump();
    }
}

// The result is 10000 + drawn % 90000. For UINT32_MAX the remainder is 77295, giving "87295";
// 89999 gives the top value "99999", and 90000 wraps round to "10000".
TEST_F(DataFormatRulesTest, RandomIsAlwaysFiveDigits) {
    struct Case {
        uint32_t drawn;
        const char* text;
    };
    const Case cases[] = {{0, "10000"}, {89999, "99999"}, {90000, "10000"}, {UINT32_MAX, "87295"}};
    for (const Case& c : cases) {
        base::Random::setSource([&c] { return c.drawn; });
        EXPECT_EQ(DataFormatRules::VZJHMD5GetRandomStr(), c.text);
    }
}

// The digest is taken over UTF-8 bytes, which the escaped spelling of the same character confirms.
// The sign joins the fields with no separator, then the random, then the key, so a "(null)" field
// goes in as those six characters.
TEST_F(DataFormatRulesTest, DigestAndSign) {
    EXPECT_EQ(DataFormatRules::VZJHMD5WithNSString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DataFormatRules::VZJHMD5WithNSString("中"), DataFormatRules::VZJHMD5WithNSString("\xe4\xb8\xad"));
    EXPECT_EQ(DataFormatRules::signWithFields({"7", "A", "(null)"}, "12345", "key"),
              DataFormatRules::VZJHMD5WithNSString("7A(null)12345key"));
}

// An unknown machine comes back unchanged, and matching is case-sensitive: "iphone10,4" is not
// translated. The space at the end of the 11-inch iPad's name is part of the expected text.
TEST_F(DataFormatRulesTest, DeviceModelNames) {
    struct Case {
        const char* machine;
        const char* name;
    };
    const Case cases[] = {
        {"iPhone10,4", "iPhone_8"},       {"iPhone10,5", "iPhone_8_Plus"}, {"iPad8,3", "iPad Pro (11-inch) "},
        {"iPhone3,3", "iPhone 4"},        {"iPhone14,3", "iPhone 13 Pro Max"}, {"AppleTV5,3", "Apple TV 4"},
        {"x86_64", "Simulator"},          {"Foo9,9", "Foo9,9"},            {"iphone10,4", "iphone10,4"},
    };
    for (const Case& c : cases) {
        // Starts from the current details so that only the machine differs between cases.
        base::DeviceInfo device = base::Device::current();
        device.machine = c.machine;
        base::Device::install(device);
        EXPECT_EQ(DataFormatRules::getCurrentDeviceModel(), c.name) << c.machine;
    }
}

// The 64-bit types are the 32-bit numbers with 0x1000000 added: 7 becomes 0x1000007 and 12 becomes
// 0x100000c. Any change to the fallback text "unkown", spelled this way, breaks the last case.
TEST_F(DataFormatRulesTest, CpuTypeAndSystemVersion) {
    struct Case {
        int cpuType;
        const char* name;
    };
    const Case cases[] = {{7, "x86"}, {12, "arm"}, {0x1000007, "x86_64"}, {0x100000c, "arm64"}, {18, "unkown"}};
    for (const Case& c : cases) {
        base::DeviceInfo device = base::Device::current();
        device.cpuType = c.cpuType;
        device.systemVersion = "14.2";
        base::Device::install(device);
        EXPECT_EQ(DataFormatRules::deviceCPUType(), c.name);
        EXPECT_EQ(DataFormatRules::getDeviceSystemVersion(), "14.2");
    }
}

// Part seconds are cut off, not rounded: 1.9 seconds later the text has grown by 1, not 2.
TEST_F(DataFormatRulesTest, TimestampIsWholeSecondsOnThePlatformClock) {
    EXPECT_EQ(DataFormatRules::getNowTimeTimestamp(), "1780000000");
    advance(1.9);
    EXPECT_EQ(DataFormatRules::getNowTimeTimestamp(), "1780000001");
}

TEST_F(DataFormatRulesTest, ContentTextParagraphStyle) {
    const ui::AttributedString text = DataFormatRules::attContentText("规则说明\n第二行");
    // Stops the test here if there is no run, since the lines below read runs()[0]. One run as
    // long as the text means that the style covers both lines.
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].range.length, text.length());
    const std::optional<ui::ParagraphStyle>& style = text.runs()[0].attributes.paragraphStyle;
    ASSERT_TRUE(style);
    EXPECT_EQ(style->alignment, ui::TextAlignment::Left);
    EXPECT_EQ(style->lineSpacing, 2);
    EXPECT_EQ(style->firstLineHeadIndent, 15);
    // The helper leaves the font unset, so the label or caller has to choose it.
    EXPECT_FALSE(text.runs()[0].attributes.font);
}

TEST_F(DataFormatRulesTest, ImageSizeInPixels) {
    const std::string png = ui::Image::withColor(ui::Color::white(), {3, 2})->pngData();
    // The block refers to the local PNG bytes, so it must not be called after this test returns.
    loader().setResponder([&png](const net::Request& request) -> std::optional<net::Response> {
        if (request.url != "https://img.test/a.png") return std::nullopt;
        net::Response response;
        response.status = 200;
        response.body = png;
        return response;
    });
    const ui::Size size = DataFormatRules::getImageSizeWithURL("https://img.test/a.png");
    EXPECT_EQ(size.width, 3);
    EXPECT_EQ(size.height, 2);
    const ui::Size none = DataFormatRules::getImageSizeWithURL(std::nullopt);
    // A missing address and an image that gets no reply both end in a zero size, so callers can
    // test the width for failure.
    EXPECT_EQ(none.width, 0);
    const ui::Size failed = DataFormatRules::getImageSizeWithURL("https://img.test/missing.png");
    EXPECT_EQ(failed.width, 0);
    EXPECT_EQ(failed.height, 0);
}

// The insets are in the order top, left, bottom, right. The top is zero here, so the true result
// cannot come from a check of the top inset alone.
TEST_F(DataFormatRulesTest, BangsScreenHasABottomInset) {
    EXPECT_FALSE(DataFormatRules::isBangsScreen());
    ui::Screen::setSafeAreaInsets({0, 44, 21, 44});
    EXPECT_TRUE(DataFormatRules::isBangsScreen());
}

/*
 * Pins down the text helpers of the channel: hashes, number and address checks, exact price sums,
 * order numbers, trimming, encoding, text measuring and the signed web address. Most tests are
 * tables of input and expected output, so the table is the precise rule, including the results for
 * empty or malformed text. Clock, random source, bundle and secure store are under the test's
 * control, which makes order numbers, device ids and signatures repeatable.
 */
#include <gtest/gtest.h>

#include "channel/base/ChannelStrings.h"
#include "channel/base/JVKeyChain.h"
#include "platform/base/Random.h"
#include "platform/base/SecureStore.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include <cmath>
#include "tests/channel/support/ChannelTest.h"

class ChannelStringsTest : public testsupport::ChannelTest {
protected:
    void TearDown() override {
        // The random source is global, so a fixed one left behind would reach the tests that run
        // later.
        base::Random::reset();
        ChannelTest::TearDown();
    }
};

TEST_F(ChannelStringsTest, Md5String) {
    EXPECT_EQ(ChannelStrings::md5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ChannelStrings::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ChannelStrings::md5String("中"), "aed1dfbc31703955e64806b799b67645");
}

// Accepts one or more digits and dots without looking at their order or number, so "." and "1.2.3"
// pass. A true result does not mean that the text can be parsed as a number; signs, blanks and
// commas are refused.
TEST_F(ChannelStringsTest, IsNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"12", true}, {"1.2.3", true}, {".", true}, {"6.66", true},
        {"1a", false}, {"-1", false}, {" 1", false}, {"1,5", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChannelStrings::isNumber(text), expected) << text;
}

// A scheme starting with a letter and then "://" are required, and a blank anywhere refuses the
// text. The scheme need not be http, so app addresses pass, while a bare host name does not.
TEST_F(ChannelStringsTest, IsURL) {
    const std::pair<const char*, bool> cases[] = {
        {"http://x.test/a?b=1", true}, {"zeluBox://fanliURL", true}, {"a_b://x", true},  // "_" lies in A-z
        {"www.example.com", false},   {"http:/x", false},          {"http://a b", false}, {"", false},
        {"1http://x", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChannelStrings::isURL(text), expected) << text;
    // A server's avatar or update address of any length is matched without
    // exhausting the stack.
    const std::string longAddress = "https://cdn.test/" + std::string(30000, 'a') + ".png";
    EXPECT_TRUE(ChannelStrings::isURL(longAddress));
    EXPECT_FALSE(ChannelStrings::isURL(longAddress + " x"));
}

TEST_F(ChannelStringsTest, CalculateMoneyIsExactAndRoundsDown) {
    struct Case {
        const char* first;
        const char* second;
        const char* way;
        const char* expected;
    };
    const Case cases[] = {
        {"10.009", "0", "-", "10"},   {"3", "0.335", "*", "1"},       {"6", "0.9", "*", "5.4"},
        {"6.66", "0.95", "*", "6.32"}, {"6", "10", "-", "-4"},         {"0.1", "0.2", "*", "0.02"},
        {"12.50", "0", "-", "12.5"},  {"6", "0.900000", "*", "5.4"},   {"1", "1", "+", "(null)"},
        {"1", "1", "/", "(null)"},     {"abc", "1", "-", "NaN"},        {"", "1", "*", "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelStrings::calculateMoney(c.first, c.second, c.way), c.expected)
            << c.first << " " << c.way << " " << c.second;
    }
}

TEST_F(ChannelStringsTest, OrderNumberIsMillisecondsAndASuffix) {
    // The virtual clock starts at 1,780,000,000 s.
    base::Random::setSource([] { return 8999u; });  // (8999 + 1000) % 10000 = 9999
    // The time 1780000000000 in milliseconds, followed by the suffix 9999.
    EXPECT_EQ(ChannelStrings::getOrderNumber(), "17800000000009999");
    base::Random::setSource([] { return 9000u; });  // no leading zeros: 0
    // A suffix of 0 adds a single digit, so order numbers vary in length and must not be cut at
    // fixed positions.
    EXPECT_EQ(ChannelStrings::getOrderNumber(), "17800000000000");
    base::Random::setSource([] { return 0xFFFFFFFFu; });  // wraps: 999 % 10000
    advance(1.2346);  // rounded to the nearest millisecond
    // 1.2346 seconds later the milliseconds end in 1235. The largest random value plus 1000
    // overflows 32 bits to 999, which is the suffix. The plain timestamp below drops the fraction
    // and stays at whole seconds.
    EXPECT_EQ(ChannelStrings::getOrderNumber(), "1780000001235999");
    EXPECT_EQ(ChannelStrings::getNowTimeTimestamp(), "1780000001");
}

TEST_F(ChannelStringsTest, TrimmedWhitespaceAndNewlineString) {
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceAndNewlineString(" \t\r\n a b \n"), "a b");
    // The full-width space and the no-break space count as whitespace too, not just the ASCII
    // ones.
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceAndNewlineString("\u3000x\u00a0"), "x");
}

TEST_F(ChannelStringsTest, SdkBundle) {
    // While the SDK's own bundle is absent, images are looked for by bare name and the app's
    // bundle is used.
    EXPECT_EQ(ChannelStrings::getImagePath("qel_pay_ptbIcon.png"), "qel_pay_ptbIcon.png");
    EXPECT_EQ(ChannelStrings::getBundlePath(), tempDir() / "GameHost.app");
    // Writing one file creates the bundle. The next calls find it without any reset, so the
    // earlier miss must not be remembered.
    writeBundleFile("VEVUZ.bundle/qel_pay_ptbIcon.png", "png");
    EXPECT_EQ(ChannelStrings::getImagePath("qel_pay_ptbIcon.png"), "VEVUZ.bundle/qel_pay_ptbIcon.png");
    EXPECT_EQ(ChannelStrings::getBundlePath(), tempDir() / "GameHost.app" / "VEVUZ.bundle");
    EXPECT_TRUE(ChannelStrings::getSdkBundle().pathForResource("qel_pay_ptbIcon", "png"));
}

TEST_F(ChannelStringsTest, CreateUUIDIsKeptAcrossLaunches) {
    const std::string first = ChannelStrings::createUUID();
    // The usual text form of a UUID: 32 hex digits and four hyphens.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(ChannelStrings::createUUID(), first);
    // Drops the store held in memory, as a new launch would, so the id can only come back from
    // what was saved.
    base::SecureStore::resetShared();
    EXPECT_EQ(ChannelStrings::createUUID(), first);
    // An empty stored text counts as missing.
    JVKeyChain::save("com.dadevidiz.app.game", "");
    // A new id is made and saved under the same key, replacing the empty text; otherwise each call
    // would return a different one.
    const std::string second = ChannelStrings::createUUID();
    EXPECT_NE(second, first);
    EXPECT_EQ(JVKeyChain::load("com.dadevidiz.app.game"), second);
}

// Each byte gives two lower-case digits, so 0x0f keeps its leading zero. A count of zero or below
// gives empty text and reads no bytes.
TEST_F(ChannelStringsTest, StringFromBytes) {
    const unsigned char bytes[] = {0x00, 0x0f, 0xab, 0xff};
    EXPECT_EQ(ChannelStrings::stringFromBytes(bytes, 4), "000fabff");
    EXPECT_EQ(ChannelStrings::stringFromBytes(bytes, 0), "");
    EXPECT_EQ(ChannelStrings::stringFromBytes(bytes, -1), "");
}

// Text is converted to GB18030 before escaping, so a Chinese character gives two escaped bytes: 中
// becomes %D6%D0, where UTF-8 would give %E4%B8%AD. Whoever decodes it has to use the same
// encoding. A space becomes %20 rather than a plus sign, and "~" is escaped as well.
TEST_F(ChannelStringsTest, URLEncodedStringEscapesAllButLettersDigitsAndThreeMarksInGb18030) {
    const std::pair<const char*, const char*> cases[] = {
        {"aZ09-._", "aZ09-._"},
        {":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`", "%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60"},
        {"中文", "%D6%D0%CE%C4"},
        {"a中", "a%D6%D0"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChannelStrings::URLEncodedString(text), expected) << text;
}

// Line breaks are ordinary characters to these two helpers: a blank followed by one is not empty,
// and trimming leaves them in place. trimmedWhitespaceAndNewlineString is the one that removes
// them.
TEST_F(ChannelStringsTest, WhitespaceHelpersKnowOnlySpacesAndTabs) {
    EXPECT_TRUE(ChannelStrings::isEmptyOrWhitespace(""));
    EXPECT_TRUE(ChannelStrings::isEmptyOrWhitespace(" \t "));
    EXPECT_FALSE(ChannelStrings::isEmptyOrWhitespace(" \n"));
    EXPECT_FALSE(ChannelStrings::isEmptyOrWhitespace(" a "));
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceString("\t a b \t"), "a b");
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceString("\na\n"), "\na\n");
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceString("  "), "");
}

TEST_F(ChannelStringsTest, Validators) {
    struct Case {
        bool (*test)(std::string_view);
        const char* text;
        bool expected;
    };
    // The password check returns true for a password that meets the rule, despite its name: both
    // letters and digits, with "abc123" long enough, "中文a1" too short and 20 characters the most.
    // Telephone numbers may be mobile ones or land lines with their area code, but a country
    // prefix is refused. The e-mail check wants a dot in the domain or a bracketed address, and
    // takes a quoted name.
    const Case cases[] = {
        {ChannelStrings::isTelephone, "13800000001", true},  {ChannelStrings::isTelephone, "15912345678", true},
        {ChannelStrings::isTelephone, "18812345678", true},  {ChannelStrings::isTelephone, "1380000000", false},
        {ChannelStrings::isTelephone, "138000000012", false}, {ChannelStrings::isTelephone, "14012345678", false},
        {ChannelStrings::isTelephone, "01012345678", true},  {ChannelStrings::isTelephone, "075512345678", true},
        {ChannelStrings::isTelephone, "+8613800000001", false},
        {ChannelStrings::isEmail, "Player.One@Example.COM", true}, {ChannelStrings::isEmail, "a@b", false},
        {ChannelStrings::isEmail, "a@[127.0.0.1]", true},        {ChannelStrings::isEmail, "a b@c.d", false},
        {ChannelStrings::isEmail, "\"a@b\"@c.d", true},          {ChannelStrings::isEmail, "@c.d", false},
        {ChannelStrings::isWeakPswd, "abc123", true},             {ChannelStrings::isWeakPswd, "abcdef", false},
        {ChannelStrings::isWeakPswd, "123456", false},            {ChannelStrings::isWeakPswd, "a1", false},
        {ChannelStrings::isWeakPswd, "a1234567890123456789", true}, {ChannelStrings::isWeakPswd, "a12345678901234567890", false},
        // Lengths count characters, not bytes.
        {ChannelStrings::isWeakPswd, "密码abc123", true},         {ChannelStrings::isWeakPswd, "中文a1", false},
        {ChannelStrings::isWeakPswd, "一二三四五六七八九十一二三四五六七八a1", true},
        {ChannelStrings::isWeakPswd, "一二三四五六七八九十一二三四五六七八九a1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(c.text), c.expected) << c.text;
    // Long typed text ends each test in bounded work.
    const std::string longText(30000, '1');
    EXPECT_FALSE(ChannelStrings::isTelephone(longText));
    EXPECT_FALSE(ChannelStrings::isWeakPswd(longText + "a"));
    EXPECT_FALSE(ChannelStrings::isEmail(std::string(30000, 'a') + "@" + std::string(30000, 'b')));
}

TEST_F(ChannelStringsTest, IsSignWithUserName) {
    // The signature covers the three fields in exactly this order and spelling, so a login time
    // that differs by one second no longer matches.
    const std::string sign = ChannelStrings::md5String("username=demo01&appkey=k9&logintime=1700000000");
    EXPECT_TRUE(ChannelStrings::isSignWithUserName(sign, "demo01", "k9", "1700000000"));
    EXPECT_FALSE(ChannelStrings::isSignWithUserName(sign, "demo01", "k9", "1700000001"));
}

// Empty text is as high as one line, so a row does not collapse when its text is missing. Heights
// are whole numbers, a font size of 0 falls back to 13, and a negative width still gives a
// positive height.
TEST_F(ChannelStringsTest, TextHeightMeasuresEmptyTextAsWuAndRoundsUp) {
    const double one = ChannelStrings::getHeightWithText("无", 200, 16);
    EXPECT_EQ(ChannelStrings::getHeightWithText("", 200, 16), one);
    EXPECT_EQ(one, std::ceil(one));
    EXPECT_GT(ChannelStrings::getHeightWithText(std::string(40, 'x') + " " + std::string(40, 'x'), 100, 16), 2 * one - 1);
    EXPECT_EQ(ChannelStrings::getHeightWithText("无", 200, 0), ChannelStrings::getHeightWithText("无", 200, 13));
    EXPECT_GT(ChannelStrings::getHeightWithText("无", -5, 16), 0);
}

TEST_F(ChannelStringsTest, PriceAttributeSetsTheFontOfTheFirstCharacterOnly) {
    const ui::Font big = ui::Font::boldSystemFont(20);
    const ui::AttributedString styled = ChannelStrings::getPriceAttribute("¥12.5", big);
    EXPECT_EQ(styled.string(), "¥12.5");
    ASSERT_TRUE(styled.attributesAt(0).font);
    EXPECT_EQ(*styled.attributesAt(0).font, big);
    EXPECT_FALSE(styled.attributesAt(1).font);
    // Empty text has no first character to style and must come back as an empty string.
    EXPECT_TRUE(ChannelStrings::getPriceAttribute("", big).empty());
}

TEST_F(ChannelStringsTest, WebViewURLArgumentIsSignedWithTheSettingsKey) {
    state().setUserName("demo01");
    state().setSid("s7");
    // The clock is virtual and moves only when a test advances it, so the time read here is the
    // one the call below signs.
    const std::string t = base::format("%.0f", base::Dispatch::now());
    const std::string sign = ChannelStrings::md5String("username=demo01&appkey=websignkey&logintime=" + t);
    // The game id is sent under two names, gid and gameid. The key from the settings goes into the
    // hash but not into the address, and the login time is sent in the clear so that the signature
    // can be worked out again.
    EXPECT_EQ(ChannelStrings::getWebViewURLArgument(),
              "?gid=g100&gameid=g100&sid=s7&username=demo01&logintime=" + t + "&sign=" + sign + "&device=ios");
}

#include <gtest/gtest.h>

#include "channel/base/ChannelStrings.h"
#include "channel/base/JVKeyChain.h"
#include "platform/base/Random.h"
#include "platform/base/SecureStore.h"
#include "platform/base/Text.h"
#include "tests/channel/support/ChannelTest.h"

class ChannelStringsTest : public testsupport::ChannelTest {
protected:
    void TearDown() override {
        base::Random::reset();
        ChannelTest::TearDown();
    }
};

TEST_F(ChannelStringsTest, Md5String) {
    EXPECT_EQ(ChannelStrings::md5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ChannelStrings::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ChannelStrings::md5String("中"), "aed1dfbc31703955e64806b799b67645");
}

TEST_F(ChannelStringsTest, IsNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"12", true}, {"1.2.3", true}, {".", true}, {"6.66", true},
        {"1a", false}, {"-1", false}, {" 1", false}, {"1,5", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChannelStrings::isNumber(text), expected) << text;
}

TEST_F(ChannelStringsTest, IsURL) {
    const std::pair<const char*, bool> cases[] = {
        {"http://x.test/a?b=1", true}, {"zeluBox://fanliURL", true}, {"a_b://x", true},  // "_" lies in A-z
        {"www.example.com", false},   {"http:/x", false},          {"http://a b", false}, {"", false},
        {"1http://x", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChannelStrings::isURL(text), expected) << text;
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
    EXPECT_EQ(ChannelStrings::getOrderNumber(), "17800000000009999");
    base::Random::setSource([] { return 9000u; });  // no leading zeros: 0
    EXPECT_EQ(ChannelStrings::getOrderNumber(), "17800000000000");
    base::Random::setSource([] { return 0xFFFFFFFFu; });  // wraps: 999 % 10000
    advance(1.2346);  // rounded to the nearest millisecond
    EXPECT_EQ(ChannelStrings::getOrderNumber(), "1780000001235999");
    EXPECT_EQ(ChannelStrings::getNowTimeTimestamp(), "1780000001");
}

TEST_F(ChannelStringsTest, TrimmedWhitespaceAndNewlineString) {
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceAndNewlineString(" \t\r\n a b \n"), "a b");
    EXPECT_EQ(ChannelStrings::trimmedWhitespaceAndNewlineString("\u3000x\u00a0"), "x");
}

TEST_F(ChannelStringsTest, SdkBundle) {
    EXPECT_EQ(ChannelStrings::getImagePath("qel_pay_ptbIcon.png"), "qel_pay_ptbIcon.png");
    EXPECT_EQ(ChannelStrings::getBundlePath(), tempDir() / "GameHost.app");
    writeBundleFile("VEVUZ.bundle/qel_pay_ptbIcon.png", "png");
    EXPECT_EQ(ChannelStrings::getImagePath("qel_pay_ptbIcon.png"), "VEVUZ.bundle/qel_pay_ptbIcon.png");
    EXPECT_EQ(ChannelStrings::getBundlePath(), tempDir() / "GameHost.app" / "VEVUZ.bundle");
    EXPECT_TRUE(ChannelStrings::getSdkBundle().pathForResource("qel_pay_ptbIcon", "png"));
}

TEST_F(ChannelStringsTest, CreateUUIDIsKeptAcrossLaunches) {
    const std::string first = ChannelStrings::createUUID();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(ChannelStrings::createUUID(), first);
    base::SecureStore::resetShared();
    EXPECT_EQ(ChannelStrings::createUUID(), first);
    // An empty stored text counts as missing.
    JVKeyChain::save("com.dadevidiz.app.game", "");
    const std::string second = ChannelStrings::createUUID();
    EXPECT_NE(second, first);
    EXPECT_EQ(JVKeyChain::load("com.dadevidiz.app.game"), second);
}

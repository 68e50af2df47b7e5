/*
 * Passes addresses and sender ids to JVReturnAddress::handle and checks both its answer and what
 * it leaves behind. An accepted payment address ends in a message through JVPayPlug's block, and
 * an accepted quick-login address ends in a stored name and password plus one notification. The
 * fixture gathers the messages and counts the notifications, so a test can also show that a
 * refused address had no effect.
 */
#include <gtest/gtest.h>

#include "channel/pay/JVPayPlug.h"
#include "channel/sdk/JVReturnAddress.h"
#include "platform/base/NotificationCenter.h"
#include "tests/channel/support/ChannelTest.h"

class JVReturnAddressTest : public testsupport::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        JVPayPlug::sharedInstance().block = [this](unsigned, const std::string& message,
                                                   const std::optional<JVPayPlug::Error>&) {
            payMessages.push_back(message);
        };
        quickLogins_ = base::NotificationCenter::defaultCenter().observe(JVReturnAddress::kQuickLoginNotification,
                                                                         [this](const auto&) { ++quickLogins; });
    }
    void TearDown() override {
        // The observer captures this, so its registration is released before the base fixture
        // tears down.
        quickLogins_.reset();
        ChannelTest::TearDown();
    }
    std::vector<std::string> payMessages;
    int quickLogins = 0;

private:
    base::NotificationCenter::Registration quickLogins_;
};

TEST_F(JVReturnAddressTest, PaymentResultIsTakenOnlyFromThePaymentApp) {
    // The part after the question mark is percent-encoded JSON, which decodes to
    // {"resultStatus":"9000"}.
    const std::string result = "QelBixAliPaySchemeg100://safepay/?%7B%22resultStatus%22%3A%229000%22%7D";
    struct Case {
        std::string url;
        std::optional<std::string> source;
        bool taken;
    };
    // The first four rows each break one condition: no sender, another sender, g999 in place of
    // g100, a foreign scheme. The last row meets them all.
    const Case cases[] = {
        {result, std::nullopt, false},
        {result, "com.other.app", false},
        {"QelBixAliPaySchemeg999://safepay/?%7B%22resultStatus%22%3A%229000%22%7D", "com.alipay.app", false},
        {"otherscheme://safepay/?x", "com.alipay.app", false},
        {result, "com.alipay.app", true},
    };
    for (const Case& c : cases) EXPECT_EQ(JVReturnAddress::handle(c.url, c.source), c.taken) << c.url;
    // One message after five rows shows that the four refused ones never reached the block.
    EXPECT_EQ(payMessages, std::vector<std::string>{"充值成功"});
    EXPECT_EQ(JVPayPlug::sharedInstance().alipayResultDic["resultStatus"], "9000");
}

TEST_F(JVReturnAddressTest, QuickLoginNeedsAnAllowedSenderAndThreeParts) {
    struct Case {
        const char* url;
        std::optional<std::string> source;
        bool taken;
    };
    // Split at the ampersands, a full address gives QEL_QUICK, player9 and pw9. The last three
    // rows do have three parts, but one part is empty or holds a tab.
    const Case cases[] = {
        {"QelBixAliPaySchemeg100://QEL_QUICK&player9&pw9", "com.other.app", false},
        {"QelBixAliPaySchemeg100://QEL_QUICK&player9&pw9", std::nullopt, false},
        {"QelBixAliPaySchemeg100://QEL_QUICK&player9", "com.zelubox.app", false},
        {"QelBixAliPaySchemeg100://QEL_QUICK", "com.zelubox.app", false},
        {"QelBixAliPaySchemeg100://elsewhere", "com.zelubox.app", false},
        // The stored login is replaced whole or not at all.
        {"QelBixAliPaySchemeg100://QEL_QUICK&&pw9", "com.zelubox.app", false},
        {"QelBixAliPaySchemeg100://QEL_QUICK&player9&", "com.zelubox.app", false},
        {"QelBixAliPaySchemeg100://QEL_QUICK&play\ter9&pw9", "com.zelubox.app", false},
    };
    for (const Case& c : cases) EXPECT_EQ(JVReturnAddress::handle(c.url, c.source), c.taken) << c.url;
    EXPECT_FALSE(state().userName());
    EXPECT_EQ(quickLogins, 0);

    EXPECT_TRUE(JVReturnAddress::handle("QelBixAliPaySchemeg100://QEL_QUICK&player9&pw9", "com.zelubox.app"));
    EXPECT_EQ(state().userName(), "player9");
    EXPECT_EQ(state().passWord(), "pw9");
    EXPECT_EQ(quickLogins, 1);
}

#include <gtest/gtest.h>

#include "channel/sdk/JVtaSDK.h"
#include "platform/base/Plist.h"
#include "tests/support/PlatformTest.h"

class JVtaSDKTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        JVtaSDK::standIn().reset();
    }
};

TEST_F(JVtaSDKTest, StandInLoginSucceedsWithTheFixedAccountInALaterTurn) {
    std::vector<std::string> outcome;
    JVtaSDK::loadLoginViewResultSuccess(
        [&](const std::string& time, const std::string& user, const std::string& sign, const std::string& realName) {
            outcome = {time, user, sign, realName};
        },
        [&](long code, const std::string& message) { outcome = {std::to_string(code), message}; });
    EXPECT_TRUE(outcome.empty());
    drain();
    EXPECT_EQ(outcome, (std::vector<std::string>{"1735689600", "demo_player", JVtaSDK::StandIn::kSign, "1"}));

    JVtaSDK::standIn().loginFailure = JVtaSDK::StandIn::Failure{-10, "SDK需要更新"};
    JVtaSDK::loadLoginViewResultSuccess(nullptr, [&](long code, const std::string& message) {
        outcome = {std::to_string(code), message};
    });
    drain();
    EXPECT_EQ(outcome, (std::vector<std::string>{"-10", "SDK需要更新"}));
    EXPECT_EQ(JVtaSDK::standIn().calls.size(), 2u);
}

TEST_F(JVtaSDKTest, OrientationFollowsTheInfoEntries) {
    struct Case {
        base::Value entries;  // null: no entry
        unsigned mask;
    };
    const Case cases[] = {
        {base::Value::array({"UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"}), 24},
        {base::Value::array({"UIInterfaceOrientationPortrait"}), 2},
        {base::Value::array({"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}), 26},
        {base::Value::array({"UIInterfaceOrientationPortraitUpsideDown"}), 2},
        {base::Value::array(), 24},
        {base::Value::array({7}), 24},
        {"UIInterfaceOrientationPortrait", 24},
        {base::Value(), 24},
    };
    for (const Case& c : cases) {
        base::Value info = {{"CFBundleIdentifier", "com.gamehost.test"}};
        if (!c.entries.is_null()) info["UISupportedInterfaceOrientations"] = c.entries;
        writeBundleFile("Info.plist", base::Plist::writeXml(info));
        EXPECT_EQ(JVtaSDK::supportedInterfaceOrientationsForWindow(nullptr), c.mask) << c.entries.dump();
    }
}

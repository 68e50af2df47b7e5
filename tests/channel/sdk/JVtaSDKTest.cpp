#include <gtest/gtest.h>

#include "channel/sdk/JVtaSDK.h"
#include "platform/base/Plist.h"
#include "tests/support/PlatformTest.h"

class JVtaSDKTest : public testsupport::PlatformTest {};

TEST_F(JVtaSDKTest, LoginAnswersNothingUntilTheLoginWindowExists) {
    bool answered = false;
    JVtaSDK::loadLoginViewResultSuccess([&](const std::string&, const std::string&, const std::string&,
                                            const std::string&) { answered = true; },
                                        [&](long, const std::string&) { answered = true; });
    drain();
    EXPECT_FALSE(answered);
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

/*
 * Checks that DevSettings takes the channel's port, path prefix and key table from the settings in
 * force when fromSettings is called, and that absent settings leave the port and key table empty.
 */
#include <gtest/gtest.h>

#include "devserver/DevSettings.h"
#include "platform/base/Settings.h"
#include "tests/channel/support/ChannelTest.h"

class DevSettingsTest : public testsupport::ChannelTest {};

TEST_F(DevSettingsTest, ChannelPortAndPrefixComeFromTheBaseAddress) {
    struct Case {
        const char* baseUrl;
        std::optional<int> port;
        const char* prefix;
    };
    // Without a port the scheme decides, 80 for http and 443 for https. A prefix gains its closing
    // slash, and text that is no address gives no port and "/".
    const Case cases[] = {
        {"http://127.0.0.1:18083/sdkapicoupon2/", 18083, "/sdkapicoupon2/"},
        {"http://127.0.0.1/sdkapicoupon2", 80, "/sdkapicoupon2/"},
        {"https://channel.test/api/sdkapicoupon2/", 443, "/api/sdkapicoupon2/"},
        {"http://127.0.0.1:9000", 9000, "/"},
        {"not an address", std::nullopt, "/"},
    };
    for (const Case& c : cases) {
        writeSettings(c.baseUrl);
        const DevSettings settings = DevSettings::fromSettings();
        EXPECT_EQ(settings.channelPort(), c.port) << c.baseUrl;
        EXPECT_EQ(settings.channelPathPrefix(), c.prefix) << c.baseUrl;
        EXPECT_EQ(settings.channelKeyTable(), keyTable()) << c.baseUrl;
    }
}

TEST_F(DevSettingsTest, MissingSettings) {
    writeBundleFile("Settings.plist", "<plist><dict/></plist>");
    // The plist was replaced on disk, so it has to be read again before fromSettings.
    base::Settings::reload();
    const DevSettings settings = DevSettings::fromSettings();
    EXPECT_FALSE(settings.channelPort());
    EXPECT_FALSE(settings.channelKeyTable());
}

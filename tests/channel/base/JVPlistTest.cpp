#include <gtest/gtest.h>

#include <filesystem>

#include "channel/base/ShareVale.h"
#include "platform/base/Files.h"
#include "tests/channel/support/ChannelTest.h"

// The application bundle's JV.plist gives the login state every id the channel
// requests carry.
class JVPlistTest : public testsupport::ChannelTest {};

TEST_F(JVPlistTest, ApplicationBundleCarriesTheChannelIds) {
    const auto shipped = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "JV.plist";
    writeBundleFile("JV.plist", base::Files::readFile(shipped).value_or(""));
    ShareVale::distroyInstance();
    EXPECT_EQ(state().appID(), "2001");
    EXPECT_EQ(state().gameID(), "1001");
    EXPECT_EQ(state().chanelid(), "demo_agent");
    EXPECT_TRUE(state().getJVPlist()->contains("QELBIX_APPKEY"));
}

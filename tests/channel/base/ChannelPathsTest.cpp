/*
 * Checks the table of server addresses and how a full address is put together from the base in the
 * settings and a relative path. The counts are fixed on purpose, so adding a path or changing its
 * transport means updating them here too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "channel/base/ChannelPaths.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "tests/channel/support/ChannelTest.h"

class ChannelPathsTest : public testsupport::ChannelTest {};

TEST_F(ChannelPathsTest, SixtyFiveDistinctRelativePaths) {
    std::set<std::string> paths;
    int scrambled = 0, plain = 0, pages = 0;
    for (const ChannelPaths::Entry& entry : ChannelPaths::all()) {
        const std::string path = entry.path;
        // The base already ends in a slash, so a path starting with one would double it.
        EXPECT_FALSE(base::hasPrefix(path, "/")) << path;
        // insert() reports false for a path already in the set, which names the duplicate.
        EXPECT_TRUE(paths.insert(path).second) << path;
        switch (entry.transport) {
        case ChannelPaths::Transport::Scrambled: ++scrambled; break;
        case ChannelPaths::Transport::Plain: ++plain; break;
        case ChannelPaths::Transport::WebPage: ++pages; break;
        }
    }
    EXPECT_EQ(paths.size(), 65u);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(plain, 25);
    EXPECT_EQ(scrambled, 38);
}

TEST_F(ChannelPathsTest, AddressesAreTheBaseFollowedByThePath) {
    EXPECT_EQ(ChannelPaths::url(ChannelPaths::kLoginLogout), "http://channel.test/sdkapicoupon2/login/logout");
    EXPECT_EQ(ChannelPaths::payReferer(), "channel.test://");
    // The download page hangs off the host itself, outside the folder that the other addresses
    // share.
    EXPECT_EQ(ChannelPaths::boxDownloadPage() + "?ag=" + "agent7", "http://channel.test/cdcloud/welcome/box?ag=agent7");
    writeSettings("https://secure.channel.test/sdkapicoupon2/");
    EXPECT_EQ(ChannelPaths::url(ChannelPaths::kLoginDologin), "https://secure.channel.test/sdkapicoupon2/login/dologin");
}

TEST_F(ChannelPathsTest, MissingSettingGivesAnEmptyBase) {
    writeBundleFile("Settings.plist", "<plist><dict/></plist>");
    // The settings are read again because the file was replaced after they were loaded.
    base::Settings::reload();
    EXPECT_EQ(ChannelPaths::baseAddress(), "");
    EXPECT_EQ(ChannelPaths::url("login/logout"), "login/logout");
}

/*
 * Checks how the host's command line turns into a HostOptions value. A test hands a list of
 * arguments to HostOptions::parse and reads the fields of the result. A refused list is told by a
 * text in error, not by an exception, so error is looked at along with the other fields.
 */
#include <gtest/gtest.h>

#include "platform/host/HostOptions.h"

using host::HostOptions;

TEST(HostOptionsTest, NoArgumentsMeanTheDefaults) {
    const HostOptions options = HostOptions::parse({});
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.profile.name(), "default");
    EXPECT_FALSE(options.settingsPath);
    EXPECT_TRUE(options.screenshots.empty());
    EXPECT_FALSE(options.exitAfterSeconds);
    EXPECT_FALSE(options.openUrl);
    EXPECT_TRUE(options.openBrowser);
    EXPECT_FALSE(options.skipLaunchWait);
}

TEST(HostOptionsTest, EveryFlagIsRead) {
    const HostOptions options = HostOptions::parse(
        {"--profile=x-portrait", "--settings=/tmp/s.plist", "--screenshot=out/00.png", "--screenshot-after=2.5",
         "--screenshot=out/01.png", "--screenshot=out/02.png", "--screenshot-after=6", "--screenshot=out/03.png",
         "--exit-after=8", "--no-browser", "--bench-skip-launch-wait", "QelBixAliPayScheme123://safepay/?result=1"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    EXPECT_EQ(options.profile.name(), "x-portrait");
    EXPECT_EQ(options.settingsPath, "/tmp/s.plist");
    ASSERT_EQ(options.screenshots.size(), 4u);
    // A --screenshot-after counts for the screenshots that follow it, until the next one changes
    // it. Here 00.png comes before any and gets 0, 01.png and 02.png share 2.5, and 03.png gets 6.
    EXPECT_EQ(options.screenshots[0].afterSeconds, 0);
    EXPECT_EQ(options.screenshots[1].afterSeconds, 2.5);
    EXPECT_EQ(options.screenshots[2].afterSeconds, 2.5);
    EXPECT_EQ(options.screenshots[3].afterSeconds, 6);
    EXPECT_EQ(options.screenshots[3].path, "out/03.png");
    EXPECT_EQ(options.exitAfterSeconds, 8);
    EXPECT_FALSE(options.openBrowser);
    EXPECT_TRUE(options.skipLaunchWait);
    EXPECT_EQ(options.openUrl, "QelBixAliPayScheme123://safepay/?result=1");
}

TEST(HostOptionsTest, BadArgumentsAreRefusedWithAReason) {
    // Besides unknown flags and missing values, numbers must be whole, finite and not negative in
    // their text: 3s has a rest after the number, and 1e999 is beyond the range of a double. One
    // address is accepted, a second one is refused.
    const std::vector<std::vector<std::string>> cases = {
        {"--profile=phone"},       {"--profile"},
        {"--settings="},           {"--screenshot-after=soon"},
        {"--screenshot-after=-1"}, {"--screenshot-after=1e999"},
        {"--exit-after="},         {"--exit-after=3s"},
        {"--fullscreen"},          {"not an address"},
        {"a://one", "b://two"},
    };
    for (const auto& arguments : cases) {
        EXPECT_FALSE(HostOptions::parse(arguments).error.empty()) << arguments.front();
    }
}

TEST(HostOptionsTest, HelpIsNotAnError) {
    const HostOptions options = HostOptions::parse({"--help"});
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.error.empty());
    EXPECT_NE(HostOptions::usage().find("x-portrait"), std::string::npos);
}

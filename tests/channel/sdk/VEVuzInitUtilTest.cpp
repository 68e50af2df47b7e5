/*
 * Runs the start-up check against a fake server and looks at what it leaves on the game window. A
 * test first calls initDidFinishLaunchingWithOptions, which sends the kServiceGetkefu request, and
 * only then can it answer or fail that request. The outcome is read from updateRequired or
 * updateUrl on the shared instance and from the number of JVUpdateView objects.
 */
#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "channel/sdk/JVUpdateView.h"
#include "channel/sdk/VEVuzInitUtil.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "tests/channel/support/ChannelLoginTest.h"
#include "tests/support/UiTest.h"

class VEVuzInitUtilTest : public testsupport::ChannelLoginTest {
protected:
    size_t updateViews() { return gameWindow->subviewsOfType<JVUpdateView>().size(); }
};

TEST_F(VEVuzInitUtilTest, AnUpdateAddressShowsTheUpdateViewWhichOpensIt) {
    VEVuzInitUtil::sharedInstance().initDidFinishLaunchingWithOptions();
    auto cache = net::UrlCache::shared();
    ASSERT_TRUE(cache);
    // The sizes are in bytes: 4 * 1024 * 1024 = 4194304 in memory and 32 * 1024 * 1024 = 33554432
    // on disk.
    EXPECT_EQ(cache->memoryCapacity(), 4194304u);
    EXPECT_EQ(cache->diskCapacity(), 33554432u);
    EXPECT_EQ(cache->diskFolder().filename(), "nsurlcache");
    const auto sent = requestsTo(ChannelPaths::kServiceGetkefu);
    ASSERT_EQ(sent.size(), 1u);
    // The same value as the QELBIX_APPID entry that ChannelTest::SetUp writes into JV.plist.
    EXPECT_EQ(sent[0]["z"], "a200");
    replyTo(ChannelPaths::kServiceGetkefu,
            {{"code", 1}, {"msg", "ok"}, {"data", {{"url", "http://channel.test/update"}}}});
    EXPECT_TRUE(VEVuzInitUtil::sharedInstance().updateRequired());
    ASSERT_EQ(updateViews(), 1u);
    auto view = gameWindow->subviewsOfType<JVUpdateView>()[0];
    // The middle of a 667 by 375 landscape window, (333.5, 187.5); whole-number division would
    // give 333 and 187.
    EXPECT_EQ(view->center(), ui::Point(667 / 2.0, 375 / 2.0));
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    testsupport::tap(view->updateBtn);
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{"http://channel.test/update"});
    VEVuzInitUtil::sharedInstance().showAlterView();
    EXPECT_EQ(updateViews(), 2u) << "each call adds one more";
}

// A start-up update address of any length is read as an address.
TEST_F(VEVuzInitUtilTest, ALongUpdateAddressShowsTheUpdateView) {
    VEVuzInitUtil::sharedInstance().initDidFinishLaunchingWithOptions();
    // The fixed part has 27 characters, so the address is 30027 long.
    const std::string address = "http://channel.test/update?" + std::string(30000, 'a');
    replyTo(ChannelPaths::kServiceGetkefu, {{"code", 1}, {"data", {{"url", address}}}});
    EXPECT_TRUE(VEVuzInitUtil::sharedInstance().updateRequired());
    EXPECT_EQ(updateViews(), 1u);
}

TEST_F(VEVuzInitUtilTest, NoAddressOrAFailedCheckLetsLoginsProceed) {
    VEVuzInitUtil::sharedInstance().initDidFinishLaunchingWithOptions();
    replyTo(ChannelPaths::kServiceGetkefu, {{"code", 1}, {"data", {{"url", ""}}}});
    EXPECT_FALSE(VEVuzInitUtil::sharedInstance().updateRequired());
    // Clears whatever the first reply left, so that the check for no address below speaks for the
    // failed request alone.
    VEVuzInitUtil::sharedInstance().updateUrl.reset();
    VEVuzInitUtil::sharedInstance().initDidFinishLaunchingWithOptions();
    failRequest(ChannelPaths::kServiceGetkefu);
    EXPECT_FALSE(VEVuzInitUtil::sharedInstance().updateUrl);
    EXPECT_EQ(updateViews(), 0u);
}

TEST_F(VEVuzInitUtilTest, UpdateAddressOfAnotherSchemeIsShownButNotOpened) {
    VEVuzInitUtil::sharedInstance().initDidFinishLaunchingWithOptions();
    replyTo(ChannelPaths::kServiceGetkefu, {{"code", 1}, {"data", {{"url", "ftp://channel.test/update"}}}});
    ASSERT_EQ(updateViews(), 1u);
    // This opener accepts any address, so an empty openedURLs list means the ftp address was held
    // back before it got here.
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    gameWindow->subviewsOfType<JVUpdateView>()[0]->goToUrl();
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

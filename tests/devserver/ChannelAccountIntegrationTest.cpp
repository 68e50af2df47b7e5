/*
 * Checks that a change made through one channel request is seen by a later, different one.
 * Requests travel over real HTTP to a channel server started for the test, which keeps the
 * accounts and read marks between them. One helper hides which of the two transports a path needs
 * and turns the callbacks into a plain return value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/NetWorkManager.h"
#include "devserver/ChannelServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "tests/channel/support/ChannelTest.h"

using base::Value;

// The account centre's sub-account and message requests through the real loader
// and both channel transports against the devserver's channel server.
class ChannelAccountIntegrationTest : public testsupport::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        server_ = std::make_unique<ChannelServer>(keyTable(), "/sdkapicoupon2/");
        ASSERT_TRUE(server_->start());
        // Follows the start of the server, whose address the channel code is to read from the
        // settings.
        writeSettings(server_->baseUrl());
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        // The server goes before the base fixture is torn down, and after the real loader has been
        // replaced.
        server_.reset();
        ChannelTest::TearDown();
    }
    // The reply of path over the transport the path table names; null on failure.
    Value ask(const char* path, const Value& params) {
        std::optional<Value> got;
        auto success = [&](const std::optional<Value>& r) { got = r.value_or(Value("empty")); };
        // A failure stores a null value, which still counts as a result and ends the wait. Leaving
        // the optional empty would make each failure cost the full ten seconds.
        auto failure = [&](const ChannelError&) { got = Value(); };
        // Comparing with std::string compares the text; two plain char pointers would be compared
        // by address.
        if (path == std::string(ChannelPaths::kMynewsListnews) || path == std::string(ChannelPaths::kMynewsNews))
            HVJDizNetTool::sharedTool().PostWithURLString(path, params, success, failure);
        else
            NetWorkManager::sharedInstance().PostCouponURL(path, params, success, failure);
        EXPECT_TRUE(clock().runUntil([&] { return got.has_value(); }, 10.0));
        return got.value_or(Value());
    }

    std::unique_ptr<ChannelServer> server_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(ChannelAccountIntegrationTest, ARenamedSubAccountShowsInBothLists) {
    const Value list = ask(ChannelPaths::kSdkhomeMyxiaohao, {{"username", "demo01"}});
    ASSERT_EQ(list["a"], 1);
    ASSERT_EQ(list["c"].size(), 1u);
    // The sub-account's name is taken from the reply, so the test does not depend on how the
    // server names it.
    const std::string sub = list["c"][0]["username"];
    EXPECT_EQ(ask(ChannelPaths::kSdkhomeEditxiaohao, {{"username", "demo01"}, {"xiaohao", sub}, {"nickname", "搬砖号"}})["a"],
              1);
    EXPECT_EQ(ask(ChannelPaths::kSdkhomeMyxiaohao, {{"username", "demo01"}})["c"][0]["nickname"], "搬砖号");
    // The chooser's endpoint has its own shape: the account goes in as "z" and the list comes back
    // under "data", not "c".
    EXPECT_EQ(ask(ChannelPaths::kLoginxiaoXiaohao, {{"z", "demo01"}})["data"][0]["nickname"], "搬砖号")
        << "the login window's chooser sees the new name";
}

TEST_F(ChannelAccountIntegrationTest, ReadingAMessageLowersTheProfilesUnreadCount) {
    // Asks for the profile again on each call, so the second count comes from the server and not
    // from an earlier reply.
    auto unread = [&] { return ask(ChannelPaths::kSdkhomexiaoIndex, {{"username", "demo01"}})["c"]["uinfo"]["weidu"]; };
    EXPECT_EQ(unread(), 3);
    const Value page = ask(ChannelPaths::kMynewsListnews, {{"username", "demo01"}, {"pagecode", 1}});
    ASSERT_EQ(page["c"].size(), 10u);
    // The newest message is one of the three unread ones, so reading it brings the count to 2.
    EXPECT_EQ(ask(ChannelPaths::kMynewsNews, {{"id", page["c"][0]["id"]}, {"username", "demo01"}})["a"], 1);
    EXPECT_EQ(unread(), 2);
}

#include <gtest/gtest.h>

#include <memory>

#include "core/SVZJHNetworkManager.h"
#include "devserver/AggregationServer.h"
#include "platform/net/CurlLoader.h"
#include "tests/sdkkit/support/LayerTest.h"

using base::Value;

// The aggregation server's endpoints over loopback, through the core's client and
// the real loader.
class AggregationServerIntegrationTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        ASSERT_TRUE(server_.start());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        LayerTest::TearDown();
    }
    // The reply to a form POST of params to path ("transport failure" when none came).
    Value post(const std::string& path, const Value& params) {
        auto reply = std::make_shared<std::optional<Value>>();
        auto done = std::make_shared<bool>(false);
        SVZJHNetworkManager::PostWithURL(
            server_.baseUrl() + path, params,
            [reply, done](const std::optional<Value>& r) {
                *reply = r.value_or(Value("not JSON"));
                *done = true;
            },
            [reply, done](const std::optional<std::string>&) {
                *reply = Value("transport failure");
                *done = true;
            });
        EXPECT_TRUE(clock().runUntil([done] { return *done; }, 10));
        return reply->value_or(Value());
    }
    static Value login(const char* uid) {
        return {{"game_id", "1001"}, {"token", "sign"},      {"platform_id", "256"},
                {"uid", uid},        {"channel_code", ""}, {"os_type", "2"}};
    }

    AggregationServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
};

TEST_F(AggregationServerIntegrationTest, InitCarriesTheConfiguredNotice) {
    EXPECT_EQ(post("/init", {{"platform_id", "256"}}),
              Value({{"code", 200}, {"msg", "ok"}, {"data", {{"extend_status", "0"}, {"notice_data", Value::object()}}}}));
    const Value notice = {{"notice_title", "公告"}, {"notice_type", "1"}, {"notice_content", "维护完成"}};
    server_.setInitNotice(notice);
    server_.setInitExtendStatus("1");
    EXPECT_EQ(post("/init", {{"platform_id", "256"}})["data"],
              Value({{"extend_status", "1"}, {"notice_data", notice}}));
}

TEST_F(AggregationServerIntegrationTest, LoginChecksTheExchangeAndKeepsOneUserIdPerChannelUser) {
    const Value first = post("/login/index", login("anna"));
    ASSERT_EQ(first["code"], 200) << first.dump();
    EXPECT_EQ(first["data"]["super_user_id"], "9001");
    const std::string token = first["data"]["token"].get<std::string>();
    EXPECT_EQ(token.size(), 32u);
    const Value again = post("/login/index", login("anna"));
    EXPECT_EQ(again["data"]["super_user_id"], "9001");
    EXPECT_NE(again["data"]["token"], token);
    EXPECT_EQ(post("/login/index", login("bo"))["data"]["super_user_id"], "9002");

    struct Case {
        const char* key;
        Value value;  // null: the field left out
    };
    const Case refused[] = {{"uid", ""}, {"token", Value()}, {"game_id", ""}, {"platform_id", "1"}, {"os_type", "1"}};
    for (const Case& c : refused) {
        Value params = login("anna");
        if (c.value.is_null()) params.erase(c.key);
        else params[c.key] = c.value;
        const Value reply = post("/login/index", params);
        EXPECT_EQ(reply["code"], 403) << c.key;
        EXPECT_TRUE(reply["msg"].is_string()) << c.key;
        EXPECT_FALSE(reply.contains("data")) << c.key;
    }

    server_.setLoginRefusal(AggregationServer::Refusal{500, "账号已被封禁"});
    EXPECT_EQ(post("/login/index", login("anna")), Value({{"code", 500}, {"msg", "账号已被封禁"}}));
    server_.setLoginRefusal(std::nullopt);
    EXPECT_EQ(post("/login/index", login("anna"))["code"], 200);
}

TEST_F(AggregationServerIntegrationTest, EnterAdmitsOnlyKnownUsers) {
    const Value enter = {{"game_id", "1001"}, {"super_user_id", "9001"}, {"service_id", "s1"}, {"service_name", "S 1"}};
    EXPECT_EQ(post("/login/enter", enter), Value({{"code", 500}, {"msg", "用户不存在"}}));
    post("/login/index", login("anna"));
    EXPECT_EQ(post("/login/enter", enter)["code"], 200);
    Value missing = enter;
    missing["service_name"] = "";
    EXPECT_EQ(post("/login/enter", missing)["code"], 403);
}

TEST_F(AggregationServerIntegrationTest, PathsCanBeToldToFail) {
    struct Case {
        ApiServer::Fault fault;
        Value reply;
    };
    const Case cases[] = {
        {ApiServer::Fault::DropConnection, "transport failure"},
        // A reply came, whatever its status; it just is no JSON.
        {ApiServer::Fault::ServerError, "not JSON"},
        {ApiServer::Fault::BadBody, "not JSON"},
    };
    for (const Case& c : cases) {
        server_.setFault("/login/index", c.fault);
        EXPECT_EQ(post("/login/index", login("anna")), c.reply);
        EXPECT_EQ(post("/init", Value::object())["code"], 200) << "other paths answer";
    }
    server_.setFault("/login/index", ApiServer::Fault::None);
    EXPECT_EQ(post("/login/index", login("anna"))["code"], 200);
    EXPECT_EQ(server_.requests().size(), 7u) << "failed requests are recorded too";
}

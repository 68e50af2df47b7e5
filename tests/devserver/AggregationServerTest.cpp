/*
 * Runs a real server inside the test process and checks its replies field by field. Each test
 * starts from a fresh fixture, so the server's id counters begin anew and exact ids can be
 * expected. Form posts and most queries go through the core's client, which reduces a reply to one
 * JSON value, while the pay page is fetched raw because its status and HTML matter. Requests
 * finish only while the test clock is being run, so the helpers start a request and then run the
 * clock until a callback has set a flag. Signed requests share one key with the server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/SVZJHNetworkManager.h"
#include "devserver/AggregationServer.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Percent.h"
#include "platform/net/CurlLoader.h"
#include "tests/sdkkit/support/LayerTest.h"

using base::Value;

// The aggregation server's endpoints over loopback, through the core's client and
// the real loader.
class AggregationServerIntegrationTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The replaced loader is kept before anything can fail, so TearDown has the right one to
        // put back even when the server does not start.
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        ASSERT_TRUE(server_.start());
        // Must be the key that sign() uses, or the signed role, order and pay requests below would
        // be refused.
        server_.setSignKey(kSignKey);
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        LayerTest::TearDown();
    }
    // The reply to a form POST of params to path ("transport failure" when none came).
    Value post(const std::string& path, const Value& params) {
        // The callbacks hold these by shared pointer, so a reply that comes after the ten second
        // wait has given up still writes to live memory.
        auto reply = std::make_shared<std::optional<Value>>();
        auto done = std::make_shared<bool>(false);
        // Three outcomes stay distinct: parsed JSON as it is, "not JSON" when the success callback
        // gets no value, and "transport failure" from the failure callback. PathsCanBeToldToFail
        // compares against these exact strings.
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
        // After a timeout the optional is still empty, so the caller gets a null value beside the
        // failed expectation.
        return reply->value_or(Value());
    }
    // A login the server accepts. The refusal cases each spoil one field of it, so the rest must
    // stay valid for them to prove anything.
    static Value login(const char* uid) {
        return {{"game_id", "1001"}, {"token", "sign"},      {"platform_id", "256"},
                {"uid", uid},        {"channel_code", ""}, {"os_type", "2"}};
    }

    // The reply to a GET of path with its query, through the core's client.
    Value get(const std::string& pathAndQuery) {
        auto reply = std::make_shared<std::optional<Value>>();
        auto done = std::make_shared<bool>(false);
        // The query is already part of the path, so the parameters are passed as a null value. The
        // outcomes are told apart as in post().
        SVZJHNetworkManager::getWithURL(
            server_.baseUrl() + pathAndQuery, Value(),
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
    // MD5 in hex over the joined field values, then the random string, then the key. The order of
    // the fields matters and differs between endpoints, so callers join them.
    static std::string sign(const std::string& fields, const std::string& random) {
        return base::Md5::hex(fields + random + kSignKey);
    }
    // A signed role report of the given game role.
    static Value role(const std::string& roleId, const std::string& serviceId = "s1") {
        // The signature covers super_user_id, game_id and service_id: "9001" + "1001" + "s1" gives
        // "90011001s1". The role id is not in it, so r1 and r2 on one service carry the same
        // signature.
        return {{"super_user_id", "9001"}, {"game_id", "1001"},     {"service_id", serviceId},
                {"service_name", "一区"},   {"role_id", roleId},     {"role_name", "勇者"},
                {"role_level", "12"},      {"power_value", "1"},    {"describe", ""},
                {"money", "1"},            {"experience", "1"},     {"random", "12345"},
                {"sign", sign("90011001" + serviceId, "12345")},    {"os_type", "2"}};
    }
    static Value order(const std::string& gameOrderSn) {
        // Signed over super_user_id, platform_id, game_order_sn and game_id, in that order. For X1
        // the text is "9001256X11001", followed by "54321" and the key.
        return {{"good_id", "10"},         {"good_name", "G"},        {"platform_id", "256"},
                {"game_id", "1001"},       {"game_order_sn", gameOrderSn}, {"package", "com.test.game"},
                {"super_user_id", "9001"}, {"power_value", "1"},      {"money", "6"},
                {"service_id", "s1"},      {"service_name", "一区"},   {"role_id", "r1"},
                {"role_name", "勇者"},      {"remark", ""},            {"os_type", "2"},
                {"random", "54321"},       {"sign", sign("9001256" + gameOrderSn + "1001", "54321")}};
    }
    // The raw reply to a GET (status and body) through the real loader.
    net::Response fetch(const std::string& pathAndQuery) {
        net::Request request;
        request.url = server_.baseUrl() + pathAndQuery;
        // Goes past the core's client, which would turn an HTML page into a mere "not JSON" and
        // hide the status.
        return net::UrlLoader::shared().fetchSync(request);
    }
    // Signs the order id followed by the pay type: order 70001 with type 2 signs "700012", then
    // "11111" and the key. Nothing is percent-encoded here, so pass plain letters and digits.
    static std::string payQuery(const std::string& orderId, const std::string& payType) {
        return "/pay/index?order_id=" + orderId + "&pay_type=" + payType + "&random=11111&sign=" +
               sign(orderId + payType, "11111");
    }

    static constexpr char kSignKey[] = "0123456789abcdef0123456789abcdef";
    AggregationServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
};

TEST_F(AggregationServerIntegrationTest, InitCarriesTheConfiguredNotice) {
    // With nothing configured the notice is an empty object, not a missing key, and the whole
    // reply is compared so that an extra field would show.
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
    // The user id is kept for the channel user, but the token is new with each of these two
    // logins.
    EXPECT_NE(again["data"]["token"], token);
    // Ids are given out in order of first login: anna took 9001, so bo gets 9002.
    EXPECT_EQ(post("/login/index", login("bo"))["data"]["super_user_id"], "9002");

    struct Case {
        const char* key;
        Value value;  // null: the field left out
    };
    // The cases cover an empty field, an absent one and values the server does not accept, such as
    // platform 1 in place of 256.
    const Case refused[] = {{"uid", ""}, {"token", Value()}, {"game_id", ""}, {"platform_id", "1"}, {"os_type", "1"}};
    for (const Case& c : refused) {
        // Starts from a good login each time round, so one case's damage does not reach the next.
        Value params = login("anna");
        if (c.value.is_null()) params.erase(c.key);
        else params[c.key] = c.value;
        const Value reply = post("/login/index", params);
        EXPECT_EQ(reply["code"], 403) << c.key;
        EXPECT_TRUE(reply["msg"].is_string()) << c.key;
        EXPECT_FALSE(reply.contains("data")) << c.key;
    }

    // A set refusal overrides a login that is otherwise valid and supplies both code and message.
    // Passing nullopt lifts it again.
    server_.setLoginRefusal(AggregationServer::Refusal{500, "账号已被封禁"});
    EXPECT_EQ(post("/login/index", login("anna")), Value({{"code", 500}, {"msg", "账号已被封禁"}}));
    server_.setLoginRefusal(std::nullopt);
    EXPECT_EQ(post("/login/index", login("anna"))["code"], 200);
}

TEST_F(AggregationServerIntegrationTest, EnterAdmitsOnlyKnownUsers) {
    const Value enter = {{"game_id", "1001"}, {"super_user_id", "9001"}, {"service_id", "s1"}, {"service_name", "S 1"}};
    // User 9001 does not exist until the first login creates it, so the same request is refused
    // here and admitted after anna has logged in.
    EXPECT_EQ(post("/login/enter", enter), Value({{"code", 500}, {"msg", "用户不存在"}}));
    post("/login/index", login("anna"));
    EXPECT_EQ(post("/login/enter", enter)["code"], 200);
    Value missing = enter;
    // An empty field counts as missing and gives 403, unlike the 500 for an unknown user.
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
        // The server's own answer, cut: half of it as the whole body, or half of
        // it and then the connection closes.
        {ApiServer::Fault::TruncatedBody, "not JSON"},
        {ApiServer::Fault::CloseMidReply, "transport failure"},
    };
    for (const Case& c : cases) {
        server_.setFault("/login/index", c.fault);
        EXPECT_EQ(post("/login/index", login("anna")), c.reply);
        // The fault belongs to one path, so /init must go on answering while /login/index fails.
        EXPECT_EQ(post("/init", Value::object())["code"], 200) << "other paths answer";
    }
    server_.setFault("/login/index", ApiServer::Fault::None);
    EXPECT_EQ(post("/login/index", login("anna"))["code"], 200);
    // Five cases with two posts each, plus the last login, make 11. Adding a case or a post above
    // changes this number.
    EXPECT_EQ(server_.requests().size(), 11u) << "failed requests are recorded too";
}

// A request counts as being answered from its arrival to the end of its answer, a
// held or delayed one included: a test waits on the count for a late answer's work.
TEST_F(AggregationServerIntegrationTest, ARequestIsBeingAnsweredUntilItsAnswerEnds) {
    EXPECT_EQ(server_.answering(), 0u);
    server_.setFault("/init", ApiServer::Fault::Hold);
    auto reply = std::make_shared<std::optional<Value>>();
    // Posted directly, because post() would wait for an answer that is being held and run into its
    // time limit.
    SVZJHNetworkManager::PostWithURL(
        server_.baseUrl() + "/init", Value::object(),
        [reply](const std::optional<Value>& r) { *reply = r.value_or(Value("not JSON")); },
        [reply](const std::optional<std::string>&) { *reply = Value("transport failure"); });
    // The recorded request shows that it has reached the server; counting earlier could find
    // nothing being answered yet.
    ASSERT_TRUE(clock().runUntil([this] { return server_.requests().size() == 1; }, 10));
    EXPECT_EQ(server_.answering(), 1u) << "held";

    // Clearing the fault also releases the answer already held, which is what lets the next wait
    // end.
    server_.setFault("/init", ApiServer::Fault::None);
    ASSERT_TRUE(clock().runUntil([reply] { return reply->has_value(); }, 10));
    EXPECT_EQ((**reply)["code"], 200);
    EXPECT_EQ(server_.answering(), 0u) << "answered";
    EXPECT_EQ(post("/init", Value::object())["code"], 200);
    EXPECT_EQ(server_.answering(), 0u) << "answered at once";
}

TEST_F(AggregationServerIntegrationTest, RoleReportGivesOnePlatformRoleIdPerGameRole) {
    const Value first = post("/role/index", role("r1"));
    ASSERT_EQ(first["code"], 200) << first.dump();
    EXPECT_EQ(first["data"]["role_id"], "5001");
    EXPECT_EQ(post("/role/index", role("r1"))["data"]["role_id"], "5001");
    EXPECT_EQ(post("/role/index", role("r2"))["data"]["role_id"], "5002");
    // The platform id belongs to the pair of service and role: s1/r1 is 5001, s1/r2 is 5002, and
    // r1 on s2 is a new role, 5003.
    EXPECT_EQ(post("/role/index", role("r1", "s2"))["data"]["role_id"], "5003");

    struct Case {
        const char* key;
        Value value;  // null: the field left out
    };
    // The s9 case keeps the signature made for s1, so the signed text no longer matches the fields
    // sent.
    const Case refused[] = {{"super_user_id", Value()}, {"role_name", ""}, {"service_id", "s9"},
                            {"sign", "0"},              {"random", ""},    {"os_type", "1"}};
    for (const Case& c : refused) {
        Value params = role("r1");
        if (c.value.is_null()) params.erase(c.key);
        else params[c.key] = c.value;
        EXPECT_EQ(post("/role/index", params)["code"], 403) << c.key;
    }
}

TEST_F(AggregationServerIntegrationTest, OrderChecksTheSignAndAnswersTheSetExtendStatus) {
    const Value first = post("/order/index", order("X1"));
    ASSERT_EQ(first["code"], 200) << first.dump();
    EXPECT_EQ(first["data"], Value({{"order_id", "70001"}, {"extend_status", "0"}}));
    server_.setOrderExtendStatus("1");
    EXPECT_EQ(post("/order/index", order("X2"))["data"], Value({{"order_id", "70002"}, {"extend_status", "1"}}));

    Value tampered = order("X3");
    // Changed after signing: the signature covers "9001256X31001" while the server sees
    // "9001256X41001".
    tampered["game_order_sn"] = "X4";
    EXPECT_EQ(post("/order/index", tampered), Value({{"code", 403}, {"msg", "签名错误"}}));
    Value missing = order("X3");
    // good_id is not among the signed fields, so the signature still matches and the 403 comes
    // from the missing field.
    missing.erase("good_id");
    EXPECT_EQ(post("/order/index", missing)["code"], 403);
}

TEST_F(AggregationServerIntegrationTest, PayPageRedirectsToThePaymentLink) {
    const std::string orderId = post("/order/index", order("X1"))["data"]["order_id"].get<std::string>();

    // Pay type 2 leads to the WeChat link and type 1 to the Alipay link, both for the same order.
    const net::Response wechat = fetch(payQuery(orderId, "2"));
    EXPECT_EQ(wechat.status, 200);
    EXPECT_NE(wechat.body.find("location.href = \"weixin://wap/pay?"), std::string::npos) << wechat.body;

    const net::Response alipay = fetch(payQuery(orderId, "1"));
    EXPECT_EQ(alipay.status, 200);
    // The match begins at the opening quote, so the link starts one further on and runs to the
    // next quote. With quotes at 20 and 90 it is the 69 characters from 21.
    const size_t start = alipay.body.find("\"alipay://alipayclient/?");
    ASSERT_NE(start, std::string::npos) << alipay.body;
    const std::string link = alipay.body.substr(start + 1, alipay.body.find('"', start + 1) - start - 1);
    // The JSON inside the link has quotes of its own, which must be encoded in the page or the
    // link would have been cut at the first of them.
    const auto decoded = base::percentDecode(link);
    ASSERT_TRUE(decoded);
    EXPECT_NE(decoded->find("\"fromAppUrlScheme\":\"alipays\""), std::string::npos) << *decoded;

    // The first two are signed correctly and fail on an unknown order and an unknown pay type; the
    // third names a good order with a wrong signature.
    for (const std::string& bad : {payQuery("99999", "2"), payQuery(orderId, "3"),
                                   "/pay/index?order_id=" + orderId + "&pay_type=2&random=11111&sign=0"}) {
        const net::Response refused = fetch(bad);
        EXPECT_EQ(refused.status, 403) << bad;
        EXPECT_EQ(refused.body.find("location"), std::string::npos) << bad;
    }
}

TEST_F(AggregationServerIntegrationTest, CheckOrderReportsPaidOnlyWhenSet) {
    const std::string orderId = post("/order/index", order("X1"))["data"]["order_id"].get<std::string>();
    EXPECT_EQ(get("/checkorder/index?order_id=" + orderId), Value({{"code", 500}, {"msg", "订单未支付"}}));
    // The switch acts on orders already placed: the order refused as unpaid above is paid now. An
    // unknown id still gives 404, not paid.
    server_.setOrdersPaid(true);
    EXPECT_EQ(get("/checkorder/index?order_id=" + orderId)["code"], 200);
    EXPECT_EQ(get("/checkorder/index?order_id=70099")["code"], 404);
}

TEST_F(AggregationServerIntegrationTest, ForgottenOrdersAreUnknownAndTheirIdsAreNotTakenAgain) {
    server_.setOrdersPaid(true);
    EXPECT_EQ(post("/order/index", order("X1"))["data"]["order_id"], "70001");
    // Drops the orders but neither the id counter nor the paid switch: the next order is 70002,
    // not 70001 again, and it is reported paid at once.
    server_.forgetOrders();
    EXPECT_EQ(get("/checkorder/index?order_id=70001")["code"], 404);
    EXPECT_EQ(post("/order/index", order("X2"))["data"]["order_id"], "70002");
    EXPECT_EQ(get("/checkorder/index?order_id=70002")["code"], 200);
}

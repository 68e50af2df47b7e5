/*
 * Tests the core's HTTP client twice over: first against a fake loader whose answers the test
 * hands out itself, then over loopback with curl and the devserver's servers. A request goes out
 * through a static call with a success and a failure block; both write into a shared Result, so a
 * test can tell what arrived and how often. Results are read only after the queue has been drained
 * or the clock has run until a block was called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreOverlay.h"
#include "core/CoreState.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHKeyChain.h"
#include "core/VZJHUUID.h"
#include "devserver/AggregationServer.h"
#include "devserver/GameServiceServer.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/net/CurlLoader.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/VZJHProgressView.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace {

// Both blocks raise the same counter, so calls == 0 means that neither ran, and an answer that
// reached both would show as 2.
struct Result {
    int calls = 0;
    std::optional<base::Value> reply;
    std::optional<std::string> failure;
};

// The block holds the Result by shared_ptr, so a late answer still has somewhere to write after
// the test's own pointer has gone.
SVZJHNetworkManager::Success succeed(const std::shared_ptr<Result>& result) {
    return [result](const std::optional<base::Value>& reply) {
        ++result->calls;
        result->reply = reply;
    };
}

SVZJHNetworkManager::Failure fail(const std::shared_ptr<Result>& result) {
    return [result](const std::optional<std::string>& message) {
        ++result->calls;
        result->failure = message;
    };
}

}  // namespace

class SVZJHNetworkManagerTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        watch(coreMessageOverlay());
        watch(propsMessageOverlay());
    }
    std::shared_ptr<Result> result_ = std::make_shared<Result>();
};

TEST_F(SVZJHNetworkManagerTest, CommonHeadersCarryTheChannelPlatformAndAFreshDeviceIdentifier) {
    SVZJHNetworkManager::PostWithURL(std::string(kAggregationUrl) + "/init", {{"platform_id", "256"}}, succeed(result_),
                                     fail(result_));
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.body, "platform_id=256");
    // The body platform_id=256 is 11 + 1 + 3 = 15 bytes long.
    EXPECT_EQ(request.header("Content-Length"), "15");
    EXPECT_EQ(request.header("platformId"), "256");
    EXPECT_EQ(request.header("gameId"), "1001");
    EXPECT_EQ(request.header("deviceName"), "iPhone_8");
    EXPECT_EQ(request.header("packageName"), "com.gamehost.test");
    EXPECT_EQ(request.header("osType"), "2");
    EXPECT_EQ(request.header("sdkVersion"), "2.3.3");
    const std::optional<std::string> device = request.header("devicesInfo");
    // The identifier in the header, the one uuidForDevice() returns and the one stored under the
    // device domain must agree; otherwise one device would appear under several identities.
    EXPECT_EQ(device, VZJHUUID::uuidForDevice());
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain(VZJHUUID::kDeviceDomain), device);
}

TEST_F(SVZJHNetworkManagerTest, NoLoadingOverlayAndTheCoresOwnMessage) {
    SVZJHNetworkManager::PostWithURL(std::string(kAggregationUrl) + "/order/index", {{"a", 1}}, succeed(result_),
                                     fail(result_));
    // Draining while the request is still unanswered gives a loading overlay its chance to appear;
    // without that the next check would prove little.
    drain();
    EXPECT_FALSE(VZJHProgressView::sharedView()->superview());
    loader().respondJson({{"code", 400}, {"msg", "订单已存在"}});
    drain();
    // Code 400 counts as a delivered reply: the success block gets the whole object, and the
    // client also puts msg on the core overlay. A count of 1 shows that the failure block was not
    // called as well.
    EXPECT_EQ(result_->calls, 1);
    EXPECT_EQ(result_->reply, base::Value({{"code", 400}, {"msg", "订单已存在"}}));
    EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"订单已存在"});
    EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
}

// A request sent on a login's behalf carries the login's mark: what comes after
// that login ended (a reply, a "400" refusal, a failure) reaches neither block and
// shows nothing, while the same answers to the current login's requests, and to
// requests of no login, arrive as always.
TEST_F(SVZJHNetworkManagerTest, AnAnswerAfterItsLoginEndedReachesNoBlock) {
    using Refusal = SVZJHNetworkManager::Refusal;
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
        std::vector<std::string> messages;  // shown for a login still current
    };
    const Case cases[] = {
        {"accepted", [](net::FakeLoader& loader) { loader.respondJson({{"code", 200}}); }, {}},
        {"refused with 400", [](net::FakeLoader& loader) { loader.respondJson({{"code", 400}, {"msg", "参数错误"}}); },
         {"参数错误"}},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }, {}},
    };
    const std::string url = std::string(kAggregationUrl) + "/role/index";
    for (const Case& c : cases) {
        for (bool ended : {true, false}) {
            CoreState state;
            // The mark is taken while the login is current; endLogin() below makes it stale after
            // the requests have left.
            const CoreLoginMark login = state.loginMark();
            auto post = std::make_shared<Result>();
            auto get = std::make_shared<Result>();
            auto unmarked = std::make_shared<Result>();
            SVZJHNetworkManager::PostWithURL(url, {{"a", 1}}, login, Refusal::ShownByClient, succeed(post), fail(post));
            SVZJHNetworkManager::getWithURL(url, base::Value(), login, succeed(get), fail(get));
            // The unmarked POST is the control: it must be answered in both rounds, whatever
            // happens to the login.
            SVZJHNetworkManager::PostWithURL(url, {{"a", 1}}, succeed(unmarked), fail(unmarked));
            // Ending the login after sending and before answering is the point: whether the login
            // still lasts has to be judged when the answer arrives, not when the request leaves.
            if (ended) state.endLogin();
            watch(coreMessageOverlay());
            // One answer for each of the three waiting requests.
            for (int i = 0; i < 3; ++i) c.answer(loader());
            drain();
            EXPECT_EQ(post->calls, ended ? 0 : 1) << c.name << ended;
            EXPECT_EQ(get->calls, ended ? 0 : 1) << c.name << ended;
            EXPECT_EQ(unmarked->calls, 1) << c.name << ended;
            // The unmarked POST shows a "400" message; the marked one only while its
            // login lasts.
            std::vector<std::string> shown = c.messages;
            // For the 400 case this gives two messages while the login lasts, from the marked and
            // the unmarked POST, and one after it ended; the GET adds none in either round.
            if (!ended) shown.insert(shown.end(), c.messages.begin(), c.messages.end());
            EXPECT_EQ(messagesOf(coreMessageOverlay()), shown) << c.name << ended;
        }
    }
}

// A caller that tells a refusal its own way leaves the client silent about it.
TEST_F(SVZJHNetworkManagerTest, ARefusalTheCallerShowsIsShownOnlyByTheCaller) {
    CoreState state;
    // The login is never ended here, so the silence checked below comes from ShownByCaller and not
    // from a stale mark.
    SVZJHNetworkManager::PostWithURL(std::string(kAggregationUrl) + "/order/index", {{"a", 1}}, state.loginMark(),
                                     SVZJHNetworkManager::Refusal::ShownByCaller, succeed(result_), fail(result_));
    loader().respondJson({{"code", 400}, {"msg", "订单已存在"}});
    drain();
    EXPECT_EQ(result_->calls, 1);
    EXPECT_EQ(result_->reply, base::Value({{"code", 400}, {"msg", "订单已存在"}}));
    EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty());
}

TEST_F(SVZJHNetworkManagerTest, EncryptedPostCarriesPrettyJson) {
    const base::Value params = {{"a", 1}, {"b", "中"}};
    SVZJHNetworkManager::cryptPostWithURL(std::string(kAggregationUrl) + "/x", params, succeed(result_), fail(result_));
    const net::Request& request = loader().lastRequest();
    // The decrypted body is compared with the pretty-printed JSON as text, so the writer's spacing
    // and line breaks are part of what is sent.
    EXPECT_EQ(decryptBody(request.body), base::Json::writePretty(params));
    EXPECT_FALSE(request.header("platformId"));
    // Null params still produce a body, 12 bytes long, and Content-Length states the size of the
    // encrypted bytes.
    SVZJHNetworkManager::cryptPostWithURL(std::string(kAggregationUrl) + "/x", base::Value(), succeed(result_),
                                          fail(result_));
    EXPECT_EQ(loader().lastRequest().body.size(), 12u);
    EXPECT_EQ(loader().lastRequest().header("Content-Length"), "12");
}

TEST_F(SVZJHNetworkManagerTest, TimeoutText) {
    SVZJHNetworkManager::getWithURL(std::string(kGameServiceUrl) + "/notice/index", {{"game_id", "1001"}},
                                    succeed(result_), fail(result_));
    EXPECT_EQ(loader().lastRequest().timeout, 3);
    loader().timeOut();
    drain();
    EXPECT_EQ(result_->failure, "网络请求超时，请稍后重试！");
}

// The clients against the devserver's stand-ins over loopback, with the real loader.
class SVZJHNetworkManagerIntegrationTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        watch(propsMessageOverlay());
        // setShared returns the loader it replaces. It is kept so that TearDown can put it back;
        // otherwise later tests would go on using the curl loader.
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        ASSERT_TRUE(aggregation_.start());
        ASSERT_TRUE(gameService_.start());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        LayerTest::TearDown();
    }
    // Runs the clock until either block has been called, up to the limit of 10. A failed ASSERT
    // returns only from this helper, so the calling test goes on with its own checks.
    void waitFor(const std::shared_ptr<Result>& result) {
        ASSERT_TRUE(clock().runUntil([&] { return result->calls > 0; }, 10));
    }

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    GameServiceServer gameService_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
};

TEST_F(SVZJHNetworkManagerIntegrationTest, ServerDecryptsTheEncryptedBody) {
    auto result = std::make_shared<Result>();
    const base::Value params = {{"game_id", "1001"}, {"role_name", "O'Neil \\ 中"}};
    SVZJHNetworkManager::cryptPostWithURL(aggregation_.baseUrl() + "/crypt/echo", params, succeed(result),
                                          fail(result));
    waitFor(result);
    EXPECT_EQ(result->reply, base::Value({{"code", 200}, {"msg", "ok"}, {"data", base::Value::object()}}));
    const std::vector<ApiServer::Recorded> requests = aggregation_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].encrypted);
    EXPECT_EQ(requests[0].params, params);
    EXPECT_EQ(requests[0].path, "/crypt/echo");
}

TEST_F(SVZJHNetworkManagerIntegrationTest, FormAndQueryFieldsArriveIntact) {
    auto post = std::make_shared<Result>();
    // In a form & and = separate fields, and + and % have meanings of their own, so the value
    // survives only if it is escaped. Sent raw, a&b=c would arrive as two fields.
    SVZJHNetworkManager::PostWithURL(aggregation_.baseUrl() + "/init",
                                     {{"platform_id", "256"}, {"note", "a&b=c 中+%"}}, succeed(post), fail(post));
    // Waiting here before the GET is sent fixes the order in which the server records the two
    // requests, which the indices below rely on.
    waitFor(post);
    auto get = std::make_shared<Result>();
    SVZJHNetworkManager::getWithURL(aggregation_.baseUrl() + "/notice/index", {{"q", "x y&z"}}, succeed(get),
                                    fail(get));
    waitFor(get);
    const std::vector<ApiServer::Recorded> requests = aggregation_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].encrypted);
    EXPECT_EQ(requests[0].params, base::Value({{"note", "a&b=c 中+%"}, {"platform_id", "256"}}));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].params, base::Value({{"q", "x y&z"}}));
    EXPECT_EQ(requests[0].headers.find("gameId")->second, "1001");
    EXPECT_EQ(requests[0].headers.find("platformId")->second, "256");
}

TEST_F(SVZJHNetworkManagerIntegrationTest, PropsClientAndConfiguredReplies) {
    gameService_.setEndpoint("/question/index", [](const ApiServer::Recorded& request) {
        return base::Value({{"code", 400}, {"msg", "问卷已提交"}, {"echo", request.params}});
    });
    auto result = std::make_shared<Result>();
    // This is the props client, so the 400 message is expected on the props overlay, while the
    // reply still reaches the success block.
    VZJHNetworkManager::cryptPostWithURL(gameService_.baseUrl() + "/question/index", {{"theme_id", "2"}},
                                         succeed(result), fail(result));
    waitFor(result);
    ASSERT_TRUE(result->reply);
    EXPECT_EQ((*result->reply)["echo"], base::Value({{"theme_id", "2"}}));
    // The message may appear later than the block runs, so the clock runs on until it is there.
    // The return value can be ignored because the next check fails if nothing came.
    clock().runUntil([this] { return !messagesOf(propsMessageOverlay()).empty(); }, 5);
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"问卷已提交"});

    gameService_.setDefaultReply({{"code", 201}});
    auto other = std::make_shared<Result>();
    VZJHNetworkManager::PostWithURL(gameService_.baseUrl() + "/not/served", {{"a", "1"}}, succeed(other),
                                    fail(other));
    waitFor(other);
    EXPECT_EQ(other->reply, base::Value({{"code", 201}}));
}

TEST_F(SVZJHNetworkManagerIntegrationTest, BodyThatDoesNotDecryptIsRefused) {
    // Changes the key on the client's side only; the server keeps the one it was built with.
    writeSettings({{"cipherKey", "00000000000000000000000000000000"}});
    auto result = std::make_shared<Result>();
    SVZJHNetworkManager::cryptPostWithURL(aggregation_.baseUrl() + "/x", {{"a", 1}}, succeed(result), fail(result));
    waitFor(result);
    // The server answers with a 400 object, so the success block is the one that gets it. The
    // request is still recorded, with null params.
    EXPECT_EQ(result->reply, base::Value({{"code", 400}, {"msg", "请求数据无法解密"}}));
    ASSERT_EQ(aggregation_.requests().size(), 1u);
    EXPECT_TRUE(aggregation_.requests()[0].params.is_null());
}

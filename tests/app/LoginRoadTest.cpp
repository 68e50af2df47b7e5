// The login road from the game page through the shell and the aggregation core:
// page "login", the consent step, the channel login, the login exchange, and the
// page's "loginNotify" or the failure alert over the game screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ViewController.h"
#include "core/VZJHUUID.h"
#include "core/VZUserProtocolAlerView.h"
#include "core/ZOVCoreEntity.h"
#include "devserver/AggregationServer.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/PageCall.h"
#include "tests/core/support/CoreTest.h"

using base::Value;

class LoginRoadTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        controller_ = std::make_shared<ViewController>(core().shared_from_this());
        window_->setRootViewController(controller_);
        drain();
        // Work queued by showing the controller runs in the drain above, before the page is
        // reported as loaded.
        engine().finishLoad();
    }
    // A cast to a reference throws std::bad_cast if the web view has another kind of engine, so a
    // wrong set-up shows at once.
    web::ScriptedEngine& engine() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
    void pageLogin() {
        ASSERT_TRUE(engine().postMessage(ViewController::kMessageName, R"({"action":"login","data":{}})",
                                         {true, kGamePageOrigin}));
    }
    // The page's login, answered by the channel SDK with its fixed account.
    void pageLoginThroughTheChannel() {
        pageLogin();
        drain();
        ASSERT_TRUE(channel_->loginSuccess);
        channel_->succeedLogin();
    }
    // The arguments the page's CallbackFromIOS received, as JSON.
    std::vector<Value> pageCalls() { return testsupport::pageCallArguments(engine().scripts()); }
    // The index of the newest request to the aggregation server's path.
    std::optional<size_t> lastRequestTo(const std::string& path) {
        // The index is compared before it is lowered: three requests give 2, 1, 0, and an empty
        // list skips the body, so no wrapped index is used.
        for (size_t i = loader().requests().size(); i-- > 0;) {
            if (loader().requests()[i].url == std::string(kAggregationUrl) + path) return i;
        }
        return std::nullopt;
    }
    void answerLogin(const Value& reply) {
        const std::optional<size_t> login = lastRequestTo("/login/index");
        ASSERT_TRUE(login);
        net::Response response;
        // Refusals travel with status 200 too; the "code" in the body, 200 or 500 here, tells
        // success from failure.
        response.status = 200;
        response.body = base::Json::writeCompact(reply);
        loader().respond(*login, response);
    }

    std::shared_ptr<ViewController> controller_;
};

TEST_F(LoginRoadTest, PageLoginEndsInLoginNotify) {
    core().didFinishLaunching(Value::object());
    pageLoginThroughTheChannel();
    drain();
    answerLogin({{"code", 200}, {"msg", "ok"}, {"data", {{"super_user_id", 9001}, {"token", "abcdef"}}}});
    drain();
    // The reply carries the id as the number 9001, and the page must receive it as the string
    // "9001".
    ASSERT_EQ(pageCalls(), std::vector<Value>({{{"action", "loginNotify"},
                                                 {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}}));
    EXPECT_EQ(controller_->super_user_id(), "9001");
}

TEST_F(LoginRoadTest, ConsentAlertOverTheGameScreen) {
    // Written before the launch, so that the setting is in place when the core starts.
    writeConfiguration({{"privacy", "1"}});
    core().didFinishLaunching(Value::object());
    pageLogin();
    drain();
    ASSERT_FALSE(window_->subviewsOfType<VZUserProtocolAlerView>().empty());
    // The exchange must not go out while consent is still open.
    EXPECT_FALSE(lastRequestTo("/login/index"));
    testsupport::screenshot("consent_alert_over_game");

    testsupport::tap(testsupport::findByText("同意"));
    advance(0.5);
    drain();
    ASSERT_TRUE(channel_->loginSuccess);
    channel_->succeedLogin();
    drain();
    answerLogin({{"code", 200}, {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}});
    drain();
    ASSERT_EQ(pageCalls().size(), 1u);
    EXPECT_EQ(pageCalls()[0]["action"], "loginNotify");
}

TEST_F(LoginRoadTest, RefusedLoginAlertOverTheGameScreen) {
    core().didFinishLaunching(Value::object());
    pageLoginThroughTheChannel();
    drain();
    answerLogin({{"code", 500}, {"msg", "登录失败：账号已被封禁"}});
    advance(1);
    auto alert = ui::AlertController::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->presentingViewController(), controller_);
    EXPECT_EQ(alert->message(), "登录失败：账号已被封禁");
    testsupport::screenshot("login_failure_alert");
    testsupport::tap(testsupport::findByText("复制设备码"));
    advance(1);
    EXPECT_EQ(ui::Pasteboard::general().string(), VZJHUUID::uuidForDevice());
    // A refusal ends in the alert alone: no script reaches the page.
    EXPECT_TRUE(engine().scripts().empty());
}

// The same road against the devserver's aggregation server over loopback, with the
// real loader.
class LoginRoadIntegrationTest : public LoginRoadTest {
protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        ASSERT_TRUE(server_.start());
        // The server is started first because its base URL goes into the settings, and both come
        // before the test launches the core.
        writeSettings({{"platformWebURL", kPlatformWebUrl}, {"aggregationBaseURL", server_.baseUrl()}});
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        // The loader that setShared handed back in SetUp returns before the base fixture tears
        // down, so that later tests don't inherit the real one.
        net::UrlLoader::setShared(previous_);
        LoginRoadTest::TearDown();
    }
    // The page's login, answered by the channel SDK once the core opened it.
    void pageLoginOverLoopback() {
        pageLogin();
        ASSERT_TRUE(clock().runUntil([this] { return bool(channel_->loginSuccess); }, 10));
        channel_->succeedLogin();
    }

    AggregationServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
};

TEST_F(LoginRoadIntegrationTest, PageLoginEndsInLoginNotify) {
    core().didFinishLaunching(Value::object());
    pageLoginOverLoopback();
    ASSERT_TRUE(clock().runUntil([this] { return !engine().scripts().empty(); }, 10));
    const std::vector<Value> calls = pageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["action"], "loginNotify");
    EXPECT_EQ(calls[0]["data"]["super_user_id"], "9001");
    EXPECT_EQ(calls[0]["data"]["token"].get<std::string>().size(), 32u);

    // "/init" and "/login/index" are in flight together: either may arrive first.
    ASSERT_TRUE(clock().runUntil([this] { return server_.requests().size() >= 2; }, 10));
    // One snapshot serves both the searches and the comparisons with end(), since iterators may
    // only be compared within the same vector.
    const std::vector<ApiServer::Recorded> requests = server_.requests();
    ASSERT_EQ(requests.size(), 2u);
    auto withPath = [&requests](const char* path) {
        return std::find_if(requests.begin(), requests.end(), [path](const auto& r) { return r.path == path; });
    };
    EXPECT_NE(withPath("/init"), requests.end());
    const auto login = withPath("/login/index");
    ASSERT_NE(login, requests.end());
    EXPECT_EQ(login->params.at("uid"), "demo_player");
    EXPECT_EQ(login->params.at("platform_id"), "256");
    EXPECT_EQ(login->headers.find("platformId")->second, "256");
}

TEST_F(LoginRoadIntegrationTest, RefusedLoginShowsTheServersMessage) {
    // Set before the login starts, so that the exchange meets the refusal.
    server_.setLoginRefusal(AggregationServer::Refusal{500, "账号已被封禁"});
    core().didFinishLaunching(Value::object());
    pageLoginOverLoopback();
    ASSERT_TRUE(clock().runUntil([] { return ui::AlertController::topAlert() != nullptr; }, 10));
    EXPECT_EQ(ui::AlertController::topAlert()->message(), "账号已被封禁");
    // Checked once the alert is up, when the road has already reached its end.
    EXPECT_TRUE(engine().scripts().empty());
}

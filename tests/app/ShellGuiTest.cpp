// The game shell in the real host: a GTK window with the WebKit engine shows the
// demo page from the devserver's page server; the page's own login button reaches
// the core, and a core callback reaches the page's CallbackFromIOS.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/AppDelegate.h"
#include "app/ViewController.h"
#include "channel/base/HVJWindowManager.h"
#include "channel/login/JVGameOverView.h"
#include "channel/login/JVLoginVC.h"
#include "devserver/PageServer.h"
#include "platform/base/Json.h"
#include "platform/base/Plist.h"
#include "platform/base/Settings.h"
#include "platform/host/DeviceProfile.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/FakeCore.h"
#include "tests/app/support/HostSession.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiTest.h"

class ShellGuiTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!host_.open(host::DeviceProfile::defaultProfile())) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(pages_.start());
        allowOrigins(base::Value::array({pages_.baseUrl()}));
    }

    // The settings: the game page from the page server, and the origins allowed.
    void allowOrigins(const base::Value& origins) {
        writeBundleFile("Settings.plist", base::Plist::writeXml({{"gamePageURL", pages_.baseUrl() + "/index.html"},
                                                                 {"allowedPageOrigins", origins}}));
        base::Settings::reload();
    }

    void TearDown() override {
        host_.close();
        UiTest::TearDown();
    }

    bool runUntil(const std::function<bool()>& done, double seconds) { return host_.runUntil(done, seconds); }

    // The result of a script in the game page.
    std::optional<base::Value> evaluate(const std::string& script) {
        auto result = std::make_shared<std::optional<base::Value>>();
        auto finished = std::make_shared<bool>(false);
        controller()->wkWebView()->evaluateJavaScript(
            script, [result, finished](base::Value value, std::optional<web::WebError> error) {
                if (!error) *result = std::move(value);
                *finished = true;
            });
        runUntil([finished] { return *finished; }, 10);
        return *result;
    }

    std::shared_ptr<ViewController> controller() const {
        auto delegate = ui::Application::shared().delegate();
        auto window = delegate ? delegate->window() : nullptr;
        return window ? std::dynamic_pointer_cast<ViewController>(window->rootViewController()) : nullptr;
    }

    // Serves at "/index.html" a page that defines CallbackFromIOS in its head and
    // keeps every call it receives in window.__received.
    static void serveReceivingPage(testsupport::LoopbackServer& server) {
        server.get("/index.html", testsupport::LoopbackServer::reply(200, R"(<!doctype html>
<html><head><script>
window.__received = [];
function CallbackFromIOS(json) { window.__received.push(json); }
</script></head><body>another origin</body></html>)",
                                                                     "text/html"));
    }

    struct Fired {
        int all = 0;
        int away = 0;  // while the web view showed the address of the page left for
    };
    // With the game page loaded: a login answer every 3 ms, the game page navigating
    // itself to the page at target's base address after the first 100, and the
    // answers going on through the whole navigation until the new page has loaded
    // and another 100 have gone to it. Counted in calls, not in time, so that a slow
    // machine sees the same road; and paced by the page: after every tenth call the
    // test waits for a script of its own, which runs after the calls before it, so
    // that the calls never pile up in the web process ahead of the navigation
    // (bounded at a minute, which only a navigation that never ends reaches).
    Fired loginAnswersWhileThePageLeavesFor(const std::string& target) {
        constexpr int kBefore = 100, kAfterLoad = 100, kPace = 10;
        auto shell = controller();
        Fired fired;
        int afterLoad = 0;
        const auto start = std::chrono::steady_clock::now();
        while (afterLoad < kAfterLoad && std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
            if (fired.all == kBefore) {
                shell->wkWebView()->evaluateJavaScript("location.href = '" + target + "/index.html'; true",
                                                       [](base::Value, std::optional<web::WebError>) {});
            }
            core_->listener()->vzjh_LightGetChannelLoginCallBack(
                {{"channel_id", "256"}, {"super_user_id", "9001"}, {"token", "t-secret-" + std::to_string(fired.all)}});
            ++fired.all;
            if (shell->wkWebView()->url().starts_with(target)) {
                ++fired.away;
                if (!shell->wkWebView()->isLoading()) ++afterLoad;
            }
            host_.runFor(0.003);
            if (fired.all % kPace == 0) evaluate("true");
        }
        host_.runFor(1);
        return fired;
    }

    PageServer pages_;
    testsupport::HostSession host_;
    std::shared_ptr<testsupport::FakeCore> core_ = std::make_shared<testsupport::FakeCore>();
};

TEST_F(ShellGuiTest, DemoPageLoginReachesTheCoreAndTheCoreAnswerReachesThePage) {
    ASSERT_TRUE(ui::Application::shared().run(std::make_shared<AppDelegate>(core_)));
    auto shell = controller();
    ASSERT_TRUE(shell);
    testsupport::FakeCore& core = *core_;
    EXPECT_EQ(core.listener().get(), static_cast<ZOVCoreEntityDelegate*>(shell.get()));

    // The page has loaded when the spinner stops.
    ASSERT_TRUE(runUntil([&] { return !shell->activityIndicator()->isAnimating(); }, 30));
    ASSERT_FALSE(pages_.requests().empty());
    EXPECT_EQ(pages_.requests()[0].path, "/index.html");

    // The page's own login button posts {"action":"login"} on eventComplete.
    core.calls.clear();
    evaluate("document.getElementById('login').click(); true");
    ASSERT_TRUE(runUntil([&] { return core.lastCall() == "vzjh_lightLoginStart"; }, 10));

    // The core's login answer becomes CallbackFromIOS in the page, intact.
    const std::string user = "O'Neil \\ 勇者";
    core.listener()->vzjh_LightGetChannelLoginCallBack({{"channel_id", "256"}, {"super_user_id", user}, {"token", "t-1"}});
    std::optional<base::Value> callbacks;
    ASSERT_TRUE(runUntil(
        [&] {
            callbacks = evaluate("JSON.stringify(window.__callbacks)");
            return callbacks && callbacks->is_string() && *callbacks != "[]";
        },
        10));
    const std::optional<base::Value> received = base::Json::parse(callbacks->get<std::string>());
    ASSERT_TRUE(received && received->is_array() && received->size() == 1) << *callbacks;
    const std::optional<base::Value> argument = base::Json::parse((*received)[0].get<std::string>());
    ASSERT_TRUE(argument);
    EXPECT_EQ(*argument, base::Value({{"action", "loginNotify"}, {"data", {{"super_user_id", user}, {"token", "t-1"}}}}));
    const std::optional<base::Value> status = evaluate("document.getElementById('status').textContent");
    EXPECT_EQ(status, base::Value("已登录 Logged in: " + user));

    EXPECT_TRUE(host_.screenshot("shell_gui_logged_in"));
}

TEST_F(ShellGuiTest, ThePlayTimeLimitAndTheLoginWindowKeepKeysAndTapsFromTheGame) {
    ASSERT_TRUE(ui::Application::shared().run(std::make_shared<AppDelegate>(core_)));
    auto shell = controller();
    ASSERT_TRUE(shell);
    ASSERT_TRUE(runUntil([&] { return !shell->activityIndicator()->isAnimating(); }, 30));
    evaluate("window.__keys = 0; document.addEventListener('keydown', function () { window.__keys++; }); true");
    const auto keysSeen = [this] {
        const std::optional<base::Value> seen = evaluate("window.__keys");
        return seen ? base::intValue(*seen) : -1;
    };
    auto* page = dynamic_cast<web::WebKitEngine*>(&shell->wkWebView()->engine());
    ASSERT_TRUE(page);
    testsupport::HostSession::focusPage(*page);
    host_.pressKey(GDK_KEY_a);
    ASSERT_TRUE(runUntil([&] { return keysSeen() == 1; }, 10)) << "an uncovered page takes keys";

    // The middle of the page's login button, on the screen.
    const std::optional<base::Value> box =
        base::Json::parse(evaluate("JSON.stringify(document.getElementById('login').getBoundingClientRect())")
                              .value_or(base::Value("")).get<std::string>());
    ASSERT_TRUE(box);
    const ui::Rect frame = shell->wkWebView()->convertRectToView(shell->wkWebView()->bounds(), nullptr);
    const double x = frame.x() + (*box)["x"].get<double>() + (*box)["width"].get<double>() / 2;
    const double y = frame.y() + (*box)["y"].get<double>() + (*box)["height"].get<double>() / 2;
    core_->calls.clear();

    const auto expectBlocked = [&](const char* what, const char* shot) {
        host_.runFor(0.3);
        for (int i = 0; i < 3; ++i) host_.pressKey(GDK_KEY_b);
        host_.click(x, y);
        host_.runFor(0.5);
        EXPECT_EQ(keysSeen(), 1) << what << ": no key reaches the game";
        EXPECT_TRUE(core_->calls.empty()) << what << ": no tap reaches the game";
        EXPECT_TRUE(host_.screenshot(shot));
    };

    // The play-time limit view, placed as the floating button's play-time upload
    // places it. It stays for good in the app; the test takes it off afterwards.
    auto limit = std::make_shared<JVGameOverView>(ui::Screen::bounds());
    auto top = HVJWindowManager::topWindow();
    ASSERT_TRUE(top);
    top->addSubview(limit);
    expectBlocked("the play-time limit", "shell_gui_play_time_limit");
    limit->removeFromSuperview();

    // The channel login window over the game, no field being edited.
    auto login = JVLoginVC::loadAlterLoginVCResultSuccess([](auto&&...) {}, [](auto&&...) {});
    ASSERT_TRUE(login);
    host_.runFor(0.6);
    if (auto editing = ui::View::currentFirstResponder()) editing->resignFirstResponder();
    testsupport::HostSession::focusPage(*page);
    expectBlocked("the login window", "shell_gui_login_window_blocks");
    if (auto window = login->keyWindow.lock()) window->setHidden(true);

    // Uncovered again, the page has its keys.
    host_.runFor(0.3);
    host_.pressKey(GDK_KEY_c);
    EXPECT_TRUE(runUntil([&] { return keysSeen() == 2; }, 10));
}

// The page calls go on while the game page navigates itself to a page of another
// origin that defines CallbackFromIOS in its head: WebKit runs each call in
// whatever document is committed by then, and none reaches the foreign page (the
// login's token stays with the game's own page), during the navigation or after.
TEST_F(ShellGuiTest, NoCallbackReachesAPageOfAnotherOriginThroughoutANavigation) {
    testsupport::LoopbackServer foreign;
    serveReceivingPage(foreign);
    ASSERT_TRUE(foreign.start());
    ASSERT_NE(foreign.baseUrl(), pages_.baseUrl());
    ASSERT_TRUE(ui::Application::shared().run(std::make_shared<AppDelegate>(core_)));
    auto shell = controller();
    ASSERT_TRUE(shell);
    ASSERT_TRUE(runUntil([&] { return !shell->activityIndicator()->isAnimating(); }, 30));

    const Fired fired = loginAnswersWhileThePageLeavesFor(foreign.baseUrl());
    ASSERT_EQ(evaluate("location.origin"), base::Value(foreign.baseUrl()));
    EXPECT_GT(fired.away, 0) << fired.all << " fired";
    EXPECT_LT(fired.away, fired.all) << "some fired before the page left";
    EXPECT_EQ(evaluate("String(window.__received.length)"), base::Value("0")) << "page calls received of " << fired.all;
    EXPECT_EQ(shell->serviceToken(), "t-secret-" + std::to_string(fired.all - 1)) << "the login itself is kept";
}

// An origin whose text begins with an allowed origin is another origin: here the
// allowed "http://127.0.0.1:<p/10>" beside the game page's own, and a page at
// "http://127.0.0.1:<p>" that the game page navigates to. The page receives no
// call, during the navigation (the call's script compares the document's origin)
// or after it (the shell drops the calls itself, as its log says).
TEST_F(ShellGuiTest, NoCallbackReachesAPageWhoseOriginBeginsWithAnAllowedOne) {
    testsupport::LoopbackServer lookAlike;
    serveReceivingPage(lookAlike);
    ASSERT_TRUE(lookAlike.start());
    const std::string allowedPrefix = "http://127.0.0.1:" + std::to_string(lookAlike.port() / 10);
    ASSERT_TRUE(lookAlike.baseUrl().starts_with(allowedPrefix));
    ASSERT_NE(lookAlike.baseUrl(), allowedPrefix);
    allowOrigins(base::Value::array({pages_.baseUrl(), allowedPrefix}));
    ASSERT_TRUE(ui::Application::shared().run(std::make_shared<AppDelegate>(core_)));
    auto shell = controller();
    ASSERT_TRUE(shell);
    ASSERT_TRUE(runUntil([&] { return !shell->activityIndicator()->isAnimating(); }, 30));

    testing::internal::CaptureStderr();
    const Fired fired = loginAnswersWhileThePageLeavesFor(lookAlike.baseUrl());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(evaluate("location.origin"), base::Value(lookAlike.baseUrl()));
    EXPECT_GT(fired.away, 0) << fired.all << " fired";
    EXPECT_EQ(evaluate("String(window.__received.length)"), base::Value("0")) << "page calls received of " << fired.all;
    EXPECT_NE(log.find("dropped the page call \"loginNotify\" for the origin \"" + lookAlike.baseUrl() + "\""),
              std::string::npos)
        << "the shell's own check refuses the look-alike origin";
}

/*
 * Plays the page's side of a web::WebView through its ScriptedEngine and checks what the app's
 * side hears. One Recorder serves as message handler, navigation delegate and UI delegate, turning
 * callbacks into stored messages and short strings that the tests compare in order. The fixture's
 * recorder pointer matters: the view's side holds it weakly, so the test has to keep it alive.
 * Evaluation results arrive through the main queue and need drain(), while panels and policies are
 * answered within the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/PlatformTest.h"

using web::NavigationActionPolicy;

namespace {

struct Recorder : web::ScriptMessageHandler, web::NavigationDelegate, web::UIDelegate {
    std::vector<web::ScriptMessage> messages;
    std::vector<std::string> events;
    NavigationActionPolicy policy = NavigationActionPolicy::Allow;

    void didReceiveScriptMessage(web::UserContentController&, const web::ScriptMessage& m) override {
        messages.push_back(m);
    }
    void decidePolicyForNavigationAction(web::WebView&, const web::NavigationAction& a,
                                         std::function<void(NavigationActionPolicy)> decide) override {
        events.push_back("policy " + a.request.url);
        // Answers before returning, which is how navigate() can give the test the policy as its
        // result.
        decide(policy);
    }
    void didStartProvisionalNavigation(web::WebView&) override { events.push_back("start"); }
    void didFinishNavigation(web::WebView&) override { events.push_back("finish"); }
    void didFailProvisionalNavigation(web::WebView&, const web::WebError& e) override {
        events.push_back("fail provisional " + std::to_string(e.code));
    }
    void runJavaScriptConfirmPanel(web::WebView&, const std::string& m, const web::FrameInfo&,
                                   std::function<void(bool)> done) override {
        events.push_back("confirm " + m);
        done(true);
    }
};

}  // namespace

class WebViewTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        recorder = std::make_shared<Recorder>();
        web::WebViewConfiguration config;
        config.userContentController->addScriptMessageHandler(recorder, "eventComplete");
        view = std::make_shared<web::WebView>(ui::Rect(0, 0, 667, 375), config);
        view->setNavigationDelegate(recorder);
        view->setUIDelegate(recorder);
        // engine() has to return a reference, so this call makes the engine for each test of this
        // fixture. The raw pointer belongs to the view and is good only as long as the view lives.
        engine = dynamic_cast<web::ScriptedEngine*>(&view->engine());
        ASSERT_NE(engine, nullptr);
    }
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<web::WebView> view;
    web::ScriptedEngine* engine = nullptr;
};

TEST_F(WebViewTest, MessagesReachTheirHandlerWithFrameInfoAndNothingElseDoes) {
    EXPECT_TRUE(engine->postMessage("eventComplete", R"({"action":"login"})", {false, "http://other.test"}));
    EXPECT_FALSE(engine->postMessage("unregistered", "x"));
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0].body, R"({"action":"login"})");
    EXPECT_FALSE(recorder->messages[0].frameInfo.isMainFrame);
    EXPECT_EQ(recorder->messages[0].frameInfo.securityOrigin, "http://other.test");

    // The view's configuration shares the controller filled in SetUp, so a removal here takes
    // effect on the engine that already exists.
    view->configuration().userContentController->removeScriptMessageHandlerForName("eventComplete");
    EXPECT_FALSE(engine->postMessage("eventComplete", "again"));
}

TEST_F(WebViewTest, HandlersAreHeldWeakly) {
    recorder.reset();  // the page's handler is gone; its messages are dropped, not crashed on
    view->setNavigationDelegate({});
    // True means that the name is still registered, not that somebody received the message;
    // removing the name is what turns the result false.
    EXPECT_TRUE(engine->postMessage("eventComplete", "late"));
}

TEST_F(WebViewTest, LoadsAndNavigationEventsReachTheDelegate) {
    net::Request request;
    request.url = "http://127.0.0.1:1/index.html";
    view->loadRequest(request);
    engine->failProvisionalLoad(-1004);
    // After a failed first load, reload() sends the same request again, hence two loads and an
    // unchanged url. Loads started by the view put no "policy" entry in the events; the delegate
    // is asked for navigate() further down.
    view->reload();
    engine->finishLoad();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "fail provisional -1004", "start", "finish"}));
    ASSERT_EQ(engine->loads().size(), 2u);
    EXPECT_EQ(view->url(), "http://127.0.0.1:1/index.html");

    recorder->policy = NavigationActionPolicy::Cancel;
    net::Request link;
    link.url = "weixin://pay";
    EXPECT_EQ(engine->navigate(link), NavigationActionPolicy::Cancel);
    EXPECT_EQ(view->url(), "http://127.0.0.1:1/index.html");
}

TEST_F(WebViewTest, EvaluationsCompleteOnTheMainQueueAndPanelsAskTheUIDelegate) {
    std::vector<std::string> results;
    view->evaluateJavaScript("CallbackFromIOS('{}')", [&](base::Value r, std::optional<web::WebError> e) {
        results.push_back(e ? "error " + e->description : r.dump());
    });
    view->evaluateJavaScript("broken(", [&](base::Value, std::optional<web::WebError> e) {
        results.push_back(e ? "error " + e->description : "ok");
    });
    // Evaluations are answered in the order they were made: this settles the first script and the
    // failure settles the second.
    EXPECT_TRUE(engine->answerEvaluation("done"));
    EXPECT_TRUE(engine->failEvaluation("SyntaxError"));
    EXPECT_TRUE(results.empty());  // never from inside the engine's call
    drain();
    // The first entry has quotes of its own because dump() writes the string result as JSON.
    EXPECT_EQ(results, (std::vector<std::string>{"\"done\"", "error SyntaxError"}));
    EXPECT_EQ(engine->scripts().front(), "CallbackFromIOS('{}')");

    bool confirmed = false;
    engine->runConfirm("sure?", [&](bool yes) { confirmed = yes; });
    EXPECT_TRUE(confirmed);
    bool alerted = false;
    // Recorder does not override the alert panel, so this runs the UIDelegate's own version,
    // without a drain().
    engine->runAlert("hello", [&] { alerted = true; });  // the default answers at once
    EXPECT_TRUE(alerted);
}

using WebViewEngineTest = testsupport::PlatformTest;

// Runs on the plain PlatformTest fixture, because WebViewTest's SetUp calls engine() and would
// make the engine before the checks on madeEngine().
TEST_F(WebViewEngineTest, AViewMakesItsEngineOnFirstUseWithTheSettingsItWasGiven) {
    web::WebViewConfiguration config;
    auto recorder = std::make_shared<Recorder>();
    config.userContentController->addScriptMessageHandler(recorder, "eventComplete");
    auto view = std::make_shared<web::WebView>(ui::Rect(0, 0, 320, 200), config);
    // Set while there is no engine yet; the view has to remember it and pass it on, which
    // scrollEnabled() on the late engine confirms.
    view->setScrollEnabled(false);
    view->reload();
    view->stopLoading();
    view->goBack();
    EXPECT_EQ(view->madeEngine(), nullptr);  // a page area that never loads costs no page
    EXPECT_FALSE(view->canGoBack());
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->url(), "");

    net::Request request;
    request.url = "http://127.0.0.1:1/notice.html";
    view->loadRequest(request);
    auto* engine = dynamic_cast<web::ScriptedEngine*>(view->madeEngine());
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->scrollEnabled());
    // One load, not two: the reload() made before there was an engine was dropped rather than kept
    // for later.
    EXPECT_EQ(engine->loads().size(), 1u);
    EXPECT_TRUE(engine->postMessage("eventComplete", "made late"));  // handlers added before reach it
    ASSERT_EQ(recorder->messages.size(), 1u);
}

/*
 * Drives a web view through a scripted engine and checks what its delegate is told and what the
 * view reports. Navigations started in the engine ask the delegate and return a policy; loads
 * started on the view are recorded by the engine, and the tests then finish or fail them by hand.
 * The recorder writes each callback down as text, so the order of events can be compared as one
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/web/LegacyWebView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/PlatformTest.h"

using web::NavigationActionPolicy;
using web::NavigationType;

namespace {

// Logs each callback and gives the preset answer to the question whether a load may start, so a
// test can play both a consenting and a refusing delegate.
struct Recorder : web::LegacyWebViewDelegate {
    std::vector<std::string> events;
    bool answer = true;

    bool shouldStartLoadWithRequest(web::LegacyWebView&, const net::Request& request, NavigationType type) override {
        events.push_back("should " + request.url + " " + std::to_string(static_cast<int>(type)));
        return answer;
    }
    void webViewDidStartLoad(web::LegacyWebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(web::LegacyWebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(web::LegacyWebView&, const web::WebError& error) override {
        events.push_back("fail " + std::to_string(error.code));
    }
};

net::Request get(const std::string& url) {
    net::Request request;
    request.url = url;
    return request;
}

}  // namespace

class LegacyWebViewTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        recorder = std::make_shared<Recorder>();
        view = std::make_shared<web::LegacyWebView>(ui::Rect(0, 0, 375, 600));
        view->setDelegate(recorder);
        // The tests need the scripted engine's extra calls. If another engine is in place the cast
        // gives null, and the fatal check below keeps the test body from running.
        engine = dynamic_cast<web::ScriptedEngine*>(&view->webView()->engine());
        ASSERT_NE(engine, nullptr);
    }
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<web::LegacyWebView> view;
    // Borrowed from the web view inside view, so it is valid as long as that view lives.
    web::ScriptedEngine* engine = nullptr;
};

TEST_F(LegacyWebViewTest, TheDelegateDecidesEachLoadAndOtherAppsGetTheirAddresses) {
    struct Case {
        const char* url;
        bool answer;
        NavigationActionPolicy expected;
        bool handedToOpenURL;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/page", true, NavigationActionPolicy::Allow, false},
        {"HTTPS://127.0.0.1:1/page", true, NavigationActionPolicy::Allow, false},
        {"about:blank", true, NavigationActionPolicy::Allow, false},
        {"http://127.0.0.1:1/page", false, NavigationActionPolicy::Cancel, false},
        {"weixin://wap/pay?prepayid=1", true, NavigationActionPolicy::Cancel, true},
        {"qelbix://rw", false, NavigationActionPolicy::Cancel, false},  // refused: not opened either
    };
    for (const auto& c : cases) {
        recorder->events.clear();
        recorder->answer = c.answer;
        // The application is shared and its list keeps growing from case to case, so the check
        // compares with the count before this navigation.
        const size_t opened = ui::Application::shared().openedURLs().size();
        EXPECT_EQ(engine->navigate(get(c.url), NavigationType::LinkActivated), c.expected) << c.url;
        ASSERT_FALSE(recorder->events.empty()) << c.url;
        // The question must come before any other event; the trailing 0 is the number of
        // NavigationType::LinkActivated.
        EXPECT_EQ(recorder->events.front(), std::string("should ") + c.url + " 0") << c.url;
        const auto& urls = ui::Application::shared().openedURLs();
        EXPECT_EQ(urls.size(), opened + (c.handedToOpenURL ? 1 : 0)) << c.url;
        if (c.handedToOpenURL) {
            EXPECT_EQ(urls.back(), c.url);
        }
    }
}

TEST_F(LegacyWebViewTest, RequestsKeepTheirHeadersAndTimeout) {
    net::Request request = get("https://pay.example.test/h5?order=1");
    request.setHeader("Referer", "127.0.0.1://");
    request.timeout = 60;
    view->loadRequest(request);
    ASSERT_EQ(engine->loads().size(), 1u);
    const net::Request& sent = engine->loads().back().request;
    EXPECT_EQ(sent.url, request.url);
    // Set as "Referer" and read as "referer": header names are matched without regard to case.
    EXPECT_EQ(sent.header("referer"), "127.0.0.1://");
    EXPECT_EQ(sent.timeout, 60);
    // The address is reported as soon as the load is requested, before the engine has finished it.
    EXPECT_EQ(view->url(), request.url);
}

TEST_F(LegacyWebViewTest, LoadEventsReachTheDelegateInOrder) {
    view->loadRequest(get("http://127.0.0.1:1/a"));
    // This failure comes before the page has finished and the one further down after it; the
    // delegate hears of both in the same way. The reload in between accounts for the second
    // "start".
    engine->failProvisionalLoad(-1004);
    view->reload();
    engine->finishLoad();
    engine->failLoad(-999);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "fail -1004", "start", "finish", "fail -999"}));
}

TEST_F(LegacyWebViewTest, GoesBackThroughThePagesItShowed) {
    EXPECT_FALSE(view->canGoBack());
    view->loadRequest(get("http://127.0.0.1:1/a"));
    engine->finishLoad();
    // A navigation inside the engine adds to the history just as loadRequest does, and going back
    // is possible before the new page has finished.
    ASSERT_EQ(engine->navigate(get("http://127.0.0.1:1/b")), NavigationActionPolicy::Allow);
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    EXPECT_EQ(view->url(), "http://127.0.0.1:1/a");
    // The first page has nothing before it, so going back once uses up the history.
    EXPECT_FALSE(view->canGoBack());
}

TEST_F(LegacyWebViewTest, WithoutADelegateEveryPageLoads) {
    // The fixture held the sole owning pointer, so the view is left without a delegate, and a
    // missing delegate counts as consent.
    recorder.reset();  // held weakly: gone
    EXPECT_EQ(engine->navigate(get("http://127.0.0.1:1/a")), NavigationActionPolicy::Allow);
    engine->finishLoad();
    EXPECT_EQ(view->url(), "http://127.0.0.1:1/a");
}

TEST_F(LegacyWebViewTest, ANonOpaqueViewShowsItsBackgroundThroughThePage) {
    EXPECT_EQ(view->webView()->backgroundColor(), ui::Color::white());
    view->setOpaque(false);
    view->setBackgroundColor(ui::Color::clear());
    EXPECT_TRUE(view->webView()->backgroundColor().isClear());
    view->setOpaque(true);
    // The white background is checked after another load, so the transparent setting must not
    // carry over to the next page.
    view->loadRequest(get("http://127.0.0.1:1/a"));
    EXPECT_EQ(view->webView()->backgroundColor(), ui::Color::white());
}

TEST_F(LegacyWebViewTest, ThePageFillsTheView) {
    view->setFrame(ui::Rect(10, 20, 300, 200));
    view->layoutIfNeeded();
    // The page's frame is in the view's own coordinates, so the offset of (10, 20) does not appear
    // in it.
    EXPECT_EQ(view->webView()->frame(), ui::Rect(0, 0, 300, 200));
}

/*
 * Tests that the app delegate passes application events on to the core and shows the game screen
 * at launch. A fake core records each call by name, and the tests compare those records with what
 * they expect. The launch is tested twice, once by calling the delegate directly and once through
 * the application's own run.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/ViewController.h"
#include "platform/ui/Application.h"
#include "tests/app/support/FakeCore.h"
#include "tests/sdkkit/support/LayerTest.h"

class AppDelegateTest : public testsupport::LayerTest {
protected:
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : core_->calls) names.push_back(call.name);
        return names;
    }

    // Shared with the delegate under test, so calls made through the delegate can be read here.
    // GoogleTest builds a new fixture for each test, so no record carries over.
    std::shared_ptr<testsupport::FakeCore> core_ = std::make_shared<testsupport::FakeCore>();
};

TEST_F(AppDelegateTest, EventsReachTheCoreExceptResigningActive) {
    AppDelegate delegate(core_);
    struct Case {
        const char* event;
        std::function<void()> send;
        const char* call;  // "" for none
    };
    const Case cases[] = {
        // The channel adapter accepts every address.
        {"open with options", [&] { EXPECT_TRUE(delegate.openURL("x://a", base::Value::object())); }, "openURL:options"},
        {"open from an app", [&] { EXPECT_TRUE(delegate.openURL("x://a", "src", base::Value())); },
         "openURL:sourceApplication:annotation"},
        {"handle open", [&] { EXPECT_TRUE(delegate.handleOpenURL("x://a")); }, "handleOpenURL"},
        {"background", [&] { delegate.applicationDidEnterBackground(); }, "applicationDidEnterBackground"},
        {"foreground", [&] { delegate.applicationWillEnterForeground(); }, "applicationWillEnterForeground"},
        {"active", [&] { delegate.applicationDidBecomeActive(); }, "applicationDidBecomeActive"},
        {"terminate", [&] { delegate.applicationWillTerminate(); }, "applicationWillTerminate"},
        {"orientation",
         [&] {
             // Set on the fake just before the query, so that getting 2 back shows the core's
             // answer passing through the delegate.
             core_->orientations = 2;
             EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(window_.get()), 2u);
         },
         "supportedInterfaceOrientationsForWindow"},
        {"resign active", [&] { delegate.applicationWillResignActive(); }, ""},
    };
    for (const Case& c : cases) {
        // Clearing first makes front() below the call of this case, not of an earlier one.
        core_->calls.clear();
        c.send();
        // The empty test keeps front() off an empty vector and turns silence into "", which is
        // what the "resign active" row expects.
        EXPECT_EQ(callNames().empty() ? "" : callNames().front(), std::string(c.call)) << c.event;
    }
}

// The game screen loads (its view registers with the core and asks for the game
// page) before the core's launch, which gets the options; then the 2 s wait.
TEST_F(AppDelegateTest, LaunchShowsTheGameScreenForwardsThenWaitsTwoSeconds) {
    AppDelegate delegate(core_);
    const double before = clock().now();
    EXPECT_TRUE(delegate.didFinishLaunching({{"k", "v"}}));
    EXPECT_DOUBLE_EQ(clock().now() - before, 2.0);
    // ASSERT rather than EXPECT, since the next line indexes calls[1] and needs both entries to
    // exist.
    ASSERT_EQ(callNames(), (std::vector<std::string>{"vzjh_setStartLoginListener", "didFinishLaunching"}));
    EXPECT_EQ(core_->calls[1].argument, R"({"k":"v"})");
    ASSERT_TRUE(delegate.window());
    EXPECT_TRUE(delegate.window()->rootViewController()->isViewLoaded());
}

TEST_F(AppDelegateTest, MainInterfaceShowsTheGameScreenAtLaunch) {
    auto delegate = std::make_shared<AppDelegate>(core_);
    EXPECT_TRUE(ui::Application::shared().run(delegate));
    // Work queued during the launch runs here, before the window is examined.
    drain();
    ASSERT_TRUE(delegate->window());
    auto root = std::dynamic_pointer_cast<ViewController>(delegate->window()->rootViewController());
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isViewLoaded());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    const std::vector<std::string> calls = callNames();
    // Further calls may follow in a full run, so only the first two are fixed, unlike the exact
    // list in the direct launch test.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "vzjh_setStartLoginListener");
    EXPECT_EQ(calls[1], "didFinishLaunching");
}

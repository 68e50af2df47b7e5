#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/ViewController.h"
#include "core/ZOVCoreEntity.h"
#include "platform/ui/Application.h"
#include "tests/sdkkit/support/LayerTest.h"

class AppDelegateTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ZOVCoreEntity::sharedInstance().clearCalls();
    }
    void TearDown() override {
        ui::Application::shared().reset();
        LayerTest::TearDown();
    }
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : ZOVCoreEntity::sharedInstance().calls()) names.push_back(call.name);
        return names;
    }
};

TEST_F(AppDelegateTest, EventsReachTheCoreExceptResigningActive) {
    AppDelegate delegate;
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
             EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(window_.get()),
                       ZOVCoreEntity::sharedInstance().supportedInterfaceOrientationsForWindow(window_.get()));
         },
         "supportedInterfaceOrientationsForWindow"},
        {"resign active", [&] { delegate.applicationWillResignActive(); }, ""},
    };
    for (const Case& c : cases) {
        ZOVCoreEntity::sharedInstance().clearCalls();
        c.send();
        EXPECT_EQ(callNames().empty() ? "" : callNames().front(), std::string(c.call)) << c.event;
    }
}

TEST_F(AppDelegateTest, LaunchForwardsThenWaitsTwoSeconds) {
    AppDelegate delegate;
    const double before = clock().now();
    EXPECT_TRUE(delegate.didFinishLaunching({{"k", "v"}}));
    EXPECT_DOUBLE_EQ(clock().now() - before, 2.0);
    ASSERT_EQ(callNames(), std::vector<std::string>{"didFinishLaunching"});
    EXPECT_EQ(ZOVCoreEntity::sharedInstance().calls()[0].argument, R"({"k":"v"})");
}

TEST_F(AppDelegateTest, MainInterfaceShowsTheGameScreenAfterLaunch) {
    auto delegate = std::make_shared<AppDelegate>();
    EXPECT_TRUE(ui::Application::shared().run(delegate));
    drain();
    ASSERT_TRUE(delegate->window());
    auto root = std::dynamic_pointer_cast<ViewController>(delegate->window()->rootViewController());
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isViewLoaded());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    const std::vector<std::string> calls = callNames();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "didFinishLaunching");
    EXPECT_EQ(calls[1], "vzjh_setStartLoginListener");
}

/*
 * Drives the shared Application through launch, URL handling, background and foreground,
 * termination and orientation. The delegate, the root controller, notification observers and the
 * exit hook write to one log of strings, so comparing it with an expected list checks the order
 * between them as well as the calls themselves. The application, the device info and the exit hook
 * are shared by the whole process, so what a test changes there outlives its fixture unless it is
 * put back.
 */
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/RecordingController.h"
#include "tests/support/UiTest.h"

using ui::Application;
using ui::InterfaceOrientation;
using Log = std::vector<std::string>;

namespace {

// Records every event it gets; answers open-URL events in the form chosen.
class RecordingDelegate : public ui::ApplicationDelegate {
public:
    // Names the one open-URL method that records and answers. The others forward to the base
    // class, as if this delegate had not overridden them, so one class can play a delegate of each
    // form. With None, all three forward.
    enum class Form { None, Options, Source, Plain };
    RecordingDelegate(std::shared_ptr<Log> log, Form form = Form::None) : log_(std::move(log)), form_(form) {}

    bool didFinishLaunching(const base::Value& options) override {
        // Logged before the result is returned, so a refused launch leaves its entry too.
        log_->push_back("didFinishLaunching " + options.dump());
        return launchResult;
    }
    bool openURL(const std::string& url, const base::Value& options) override {
        if (form_ != Form::Options) return ApplicationDelegate::openURL(url, options);
        log_->push_back("openURL(options) " + url);
        return true;
    }
    bool openURL(const std::string& url, const std::string& source, const base::Value& annotation) override {
        if (form_ != Form::Source) return ApplicationDelegate::openURL(url, source, annotation);
        // Source and annotation are logged apart, which shows how the options of the delivered
        // event were split up.
        log_->push_back("openURL(source) " + url + " " + source + " " + annotation.dump());
        return true;
    }
    bool handleOpenURL(const std::string& url) override {
        if (form_ != Form::Plain) return ApplicationDelegate::handleOpenURL(url);
        log_->push_back("handleOpenURL " + url);
        return true;
    }
    void applicationWillResignActive() override { log_->push_back("willResignActive"); }
    void applicationDidEnterBackground() override { log_->push_back("didEnterBackground"); }
    void applicationWillEnterForeground() override { log_->push_back("willEnterForeground"); }
    void applicationDidBecomeActive() override { log_->push_back("didBecomeActive"); }
    void applicationWillTerminate() override { log_->push_back("willTerminate"); }

    // Read when didFinishLaunching is called, so a test has to set it before run().
    bool launchResult = true;

private:
    std::shared_ptr<Log> log_;
    Form form_;
};

}  // namespace

class ApplicationTest : public testsupport::UiTest {
protected:
    // The exit hook set by a test refers to the fixture's log and must not outlive it. An
    // installed device would otherwise carry its screen and orientation into later tests.
    void TearDown() override {
        base::Process::resetExitHook();
        base::Device::reset();
        UiTest::TearDown();
    }
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

TEST_F(ApplicationTest, RunLaunchesThenShowsTheRootControllerInAKeyWindow) {
    auto delegate = std::make_shared<RecordingDelegate>(log_);
    auto active = base::NotificationCenter::defaultCenter().observe(
        base::kApplicationDidBecomeActive, [&](const base::Notification& n) { log_->push_back("posted " + n.name); });
    std::shared_ptr<testsupport::RecordingController> root;
    // The root controller is passed as a factory, so the application makes it during run(). The
    // lambda also keeps it in root for the comparison with the window's controller below.
    const bool launched = Application::shared().run(
        delegate,
        [&] {
            root = std::make_shared<testsupport::RecordingController>("Root", log_);
            return root;
        },
        {{"key", 1}});
    EXPECT_TRUE(launched);
    // The delegate answers the launch before the root's view loads, and the root has appeared
    // before the application becomes active. The delegate hears of that before the notification's
    // observers do.
    EXPECT_EQ(testsupport::takeAppearanceLog(*log_),
              (Log{R"(didFinishLaunching {"key":1})", "Root.didLoad", "Root.willAppear", "Root.didAppear",
                   "didBecomeActive", "posted ApplicationDidBecomeActive"}));
    // The test gives the delegate no window, so the one found here was set up during run().
    auto window = delegate->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Application::shared().keyWindow(), window);
    // Comparing the whole list also shows that the launch made no second window.
    EXPECT_EQ(Application::shared().windows(), (std::vector<std::shared_ptr<ui::Window>>{window}));
    EXPECT_EQ(window->rootViewController(), root);
    EXPECT_EQ(window->frame(), ui::Screen::bounds());
    EXPECT_EQ(Application::shared().delegate(), delegate);
}

TEST_F(ApplicationTest, RunPassesOnARefusedLaunch) {
    auto delegate = std::make_shared<RecordingDelegate>(log_);
    delegate->launchResult = false;
    // run() gets the delegate alone, without a root factory. Its result is the delegate's own
    // answer, and no window is set.
    EXPECT_FALSE(Application::shared().run(delegate));
    EXPECT_EQ(delegate->window(), nullptr);
}

TEST_F(ApplicationTest, OpenURLEventsReachTheFormTheDelegateImplements) {
    using Form = RecordingDelegate::Form;
    struct Case {
        Form form;
        const char* expected;
    };
    // Each case expects the URL unchanged, although its "&" parts follow no usual query form.
    const Case cases[] = {
        {Form::Options, "openURL(options) qelbix://QEL_QUICK&a&b"},
        {Form::Source, R"(openURL(source) qelbix://QEL_QUICK&a&b com.example.wallet {"k":"v"})"},
        {Form::Plain, "handleOpenURL qelbix://QEL_QUICK&a&b"},
    };
    // For the source form these options are taken apart: sourceApplication arrives as the source
    // string and annotation as a value of its own, logged as {"k":"v"}.
    const base::Value options = {{"sourceApplication", "com.example.wallet"}, {"annotation", {{"k", "v"}}}};
    for (const auto& c : cases) {
        log_->clear();
        Application::shared().setDelegate(std::make_shared<RecordingDelegate>(log_, c.form));
        EXPECT_TRUE(Application::shared().deliverOpenURL("qelbix://QEL_QUICK&a&b", options));
        // A log of exactly one entry shows that the chosen form was reached, and reached once.
        EXPECT_EQ(*log_, Log{c.expected});
    }
    // With no form answering, the event counts as not handled; having no delegate at all gives the
    // same false.
    Application::shared().setDelegate(std::make_shared<RecordingDelegate>(log_, Form::None));
    EXPECT_FALSE(Application::shared().deliverOpenURL("qelbix://x"));
    Application::shared().setDelegate(nullptr);
    EXPECT_FALSE(Application::shared().deliverOpenURL("qelbix://x"));
}

TEST_F(ApplicationTest, OpenURLIsRecordedAndHandedToTheOpener) {
    auto& app = Application::shared();
    EXPECT_FALSE(app.openURL("https://example.com/a?token=1"));  // no opener: logged only
    std::vector<std::string> opened;
    // This opener accepts whatever it is given, so a false from openURL below means that the
    // opener was not asked.
    app.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(app.openURL("https://example.com/b"));
    EXPECT_FALSE(app.openURL("not a url"));
    EXPECT_FALSE(app.openURL(""));
    // The URL from before the opener was set is not handed over later, and the malformed and empty
    // ones are held back.
    EXPECT_EQ(opened, Log{"https://example.com/b"});
    // The record keeps each request in order, whether it was opened, refused or made without an
    // opener.
    EXPECT_EQ(app.openedURLs(), (Log{"https://example.com/a?token=1", "https://example.com/b", "not a url", ""}));
}

TEST_F(ApplicationTest, CanOpenURLOnlyForRegisteredSchemes) {
    auto& app = Application::shared();
    EXPECT_FALSE(app.canOpenURL("chatapp://"));
    // The mixed-case name checks that case is ignored on the registered side too. The empty one
    // checks that registering it does not make URLs without a scheme openable.
    for (const char* scheme : {"chatapp", "Whatapp", "payapp", ""}) app.registerScheme(scheme);
    struct Case {
        const char* url;
        bool expected;
    };
    // The scheme must match as a whole: payapps is refused although payapp is registered. A bare
    // "chatapp" without "://" has no scheme to match.
    const Case cases[] = {
        {"chatapp://", true},           {"CHATAPP://dl/business", true}, {"whatapp://open", true},
        {"payapp://platformapi", true}, {"payapps://platformapi", false}, {"zeluBox://", false},
        {"chatapp", false},             {"", false},                      {"://chatapp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(app.canOpenURL(c.url), c.expected) << c.url;
}

TEST_F(ApplicationTest, BackgroundAndForegroundReachTheDelegateAndTheNotificationCentre) {
    Application::shared().setDelegate(std::make_shared<RecordingDelegate>(log_));
    auto& centre = base::NotificationCenter::defaultCenter();
    auto foreground = centre.observe(base::kApplicationWillEnterForeground,
                                     [&](const base::Notification& n) { log_->push_back("posted " + n.name); });
    auto active = centre.observe(base::kApplicationDidBecomeActive,
                                 [&](const base::Notification& n) { log_->push_back("posted " + n.name); });
    Application::shared().enterBackground();
    Application::shared().enterForeground();
    // On each step into the foreground the delegate is told before the notification is posted.
    // Only those two notifications are observed, so the way into the background shows the
    // delegate's calls alone.
    EXPECT_EQ(*log_, (Log{"willResignActive", "didEnterBackground", "willEnterForeground",
                          "posted ApplicationWillEnterForeground", "didBecomeActive",
                          "posted ApplicationDidBecomeActive"}));
}

TEST_F(ApplicationTest, TerminateTellsTheDelegateThenEndsTheProcess) {
    Application::shared().setDelegate(std::make_shared<RecordingDelegate>(log_));
    // The hook stands in for the real exit, which would end the test program. It returns, so
    // terminate() comes back here and the log can be read.
    base::Process::setExitHook([&](int status) { log_->push_back("exit " + std::to_string(status)); });
    Application::shared().terminate(1);
    EXPECT_EQ(*log_, (Log{"willTerminate", "exit 1"}));
}

// Checks three sources in order of precedence: an orientation set on the application wins over the
// device's value, and the device's value wins over the screen's shape. A device value of 0 means
// that it gives none.
TEST_F(ApplicationTest, StatusBarOrientationFromTheSettingTheDeviceOrTheScreen) {
    auto& app = Application::shared();
    base::DeviceInfo info = base::Device::current();
    info.statusBarOrientation = 0;
    info.screenWidth = 667;
    info.screenHeight = 375;
    // info is a local copy, so each change has to be installed before the next question.
    base::Device::install(info);
    // 667 by 375 is wider than high, so the screen's shape gives landscape; swapping the two below
    // gives portrait.
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    info.screenWidth = 375;
    info.screenHeight = 667;
    base::Device::install(info);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::Portrait);
    // The screen is still 375 by 667, so the landscape answer can come only from the device's
    // value.
    info.statusBarOrientation = 4;
    base::Device::install(info);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
    // The device still says 4 here, so the result shows that the application's own setting comes
    // first.
    app.setStatusBarOrientation(InterfaceOrientation::PortraitUpsideDown);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::PortraitUpsideDown);
}

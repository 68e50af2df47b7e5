#pragma once

#include <memory>
#include <string>

#include "core/AggregationCore.h"
#include "platform/ui/ApplicationDelegate.h"

// The application's delegate: builds the main interface (a screen-sized window
// whose root is the game's ViewController) and shows it before the core's launch,
// hands every application event to the aggregation core under the same name and,
// at launch, waits 2 s more on the main thread.
class AppDelegate : public ui::ApplicationDelegate {
public:
    static constexpr double kLaunchWait = 2.0;

    // core: the aggregation core the shell talks to (the app's entry gives
    // ZOVCoreEntity).
    explicit AppDelegate(std::shared_ptr<AggregationCore> core) : core_(std::move(core)) {}

    bool didFinishLaunching(const base::Value& launchOptions) override;
    bool openURL(const std::string& url, const base::Value& options) override;
    bool openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) override;
    bool handleOpenURL(const std::string& url) override;
    // Resigning active is the one event the core is not told of.
    void applicationWillResignActive() override {}
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window) override;

private:
    std::shared_ptr<AggregationCore> core_;
};

#include "app/AppDelegate.h"

#include "app/ViewController.h"
#include "platform/base/Dispatch.h"
#include "platform/ui/Window.h"

bool AppDelegate::didFinishLaunching(const base::Value& launchOptions) {
    // The main interface, unless the application was started with one: the
    // controller's view loads when the window shows.
    if (!window()) {
        auto window = std::make_shared<ui::Window>();
        window->setRootViewController(std::make_shared<ViewController>(core_));
        setWindow(window);
    }
    // The window shows at once, so that the game screen asks for the game page
    // first; the core's launch work (device identifier, stored state, the SDKs'
    // start-up requests) does not need the page and runs while the page loads.
    window()->makeKeyAndVisible();
    core_->didFinishLaunching(launchOptions);
    base::Dispatch::sleep(kLaunchWait);
    return true;
}

bool AppDelegate::openURL(const std::string& url, const base::Value& options) {
    return core_->openURL(url, options);
}

bool AppDelegate::openURL(const std::string& url, const std::string& sourceApplication,
                          const base::Value& annotation) {
    return core_->openURL(url, sourceApplication, annotation);
}

bool AppDelegate::handleOpenURL(const std::string& url) { return core_->handleOpenURL(url); }

void AppDelegate::applicationDidEnterBackground() { core_->applicationDidEnterBackground(); }

void AppDelegate::applicationWillEnterForeground() { core_->applicationWillEnterForeground(); }

void AppDelegate::applicationDidBecomeActive() { core_->applicationDidBecomeActive(); }

void AppDelegate::applicationWillTerminate() { core_->applicationWillTerminate(); }

unsigned AppDelegate::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    return core_->supportedInterfaceOrientationsForWindow(window);
}

#include "app/AppDelegate.h"

#include "app/ViewController.h"
#include "core/ZOVCoreEntity.h"
#include "platform/base/Dispatch.h"
#include "platform/ui/Window.h"

bool AppDelegate::didFinishLaunching(const base::Value& launchOptions) {
    // The main interface, unless the application was started with one: the
    // controller's view loads when the application shows the window.
    if (!window()) {
        auto window = std::make_shared<ui::Window>();
        window->setRootViewController(std::make_shared<ViewController>());
        setWindow(window);
    }
    ZOVCoreEntity::sharedInstance().didFinishLaunching(launchOptions);
    base::Dispatch::sleep(kLaunchWait);
    return true;
}

bool AppDelegate::openURL(const std::string& url, const base::Value& options) {
    return ZOVCoreEntity::sharedInstance().openURL(url, options);
}

bool AppDelegate::openURL(const std::string& url, const std::string& sourceApplication,
                          const base::Value& annotation) {
    return ZOVCoreEntity::sharedInstance().openURL(url, sourceApplication, annotation);
}

bool AppDelegate::handleOpenURL(const std::string& url) { return ZOVCoreEntity::sharedInstance().handleOpenURL(url); }

void AppDelegate::applicationDidEnterBackground() { ZOVCoreEntity::sharedInstance().applicationDidEnterBackground(); }

void AppDelegate::applicationWillEnterForeground() { ZOVCoreEntity::sharedInstance().applicationWillEnterForeground(); }

void AppDelegate::applicationDidBecomeActive() { ZOVCoreEntity::sharedInstance().applicationDidBecomeActive(); }

void AppDelegate::applicationWillTerminate() { ZOVCoreEntity::sharedInstance().applicationWillTerminate(); }

unsigned AppDelegate::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    return ZOVCoreEntity::sharedInstance().supportedInterfaceOrientationsForWindow(window);
}

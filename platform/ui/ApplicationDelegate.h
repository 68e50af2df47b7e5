#pragma once

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

namespace ui {

class Window;

// What the application tells its delegate. Every event is optional: the defaults
// do nothing, accept the launch, refuse open-URL events and allow every
// orientation but upside down. The three open-URL forms fall through to one
// another (options → source application and annotation → handleOpenURL), so a
// delegate answers whichever form it implements. Everything runs on the main queue.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The application's main window, held by the delegate.
    virtual std::shared_ptr<Window> window() const { return window_; }
    virtual void setWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }

    virtual bool didFinishLaunching(const base::Value& /*launchOptions*/) { return true; }

    // options: the keys "sourceApplication" and "annotation" when the opener gave them.
    virtual bool openURL(const std::string& url, const base::Value& options);
    virtual bool openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation);
    virtual bool handleOpenURL(const std::string& url);

    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
    virtual unsigned supportedInterfaceOrientationsForWindow(const Window* /*window*/) {
        return kOrientationMaskAllButUpsideDown;
    }

    // Remote notifications (nothing delivers them on the desktop yet).
    virtual void didRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
    virtual void didReceiveRemoteNotification(const base::Value& /*userInfo*/) {}

private:
    std::shared_ptr<Window> window_;
};

}  // namespace ui

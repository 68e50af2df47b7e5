#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"
#include "platform/base/RetryBackoff.h"
#include "platform/base/Value.h"

namespace ui {
class Window;
}

// The core's start-up and the application-event fan-out. At launch it takes the
// platform id from the channel adapter, sets up the props SDK, clears the guards,
// waits the configured time_delay_sp seconds, sends "/init" (again after every
// transport failure, after a growing pause), fetches the replacement menu images
// and starts the channel SDK. Every application event goes
// on to the channel adapter, whose answer is returned. Main queue only.
class CoreStartUp : public std::enable_shared_from_this<CoreStartUp> {
public:
    explicit CoreStartUp(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    bool didFinishLaunching(const base::Value& launchOptions);
    // Sends "/init". A "200" reply shows the start-up notice (byLogin false) or the
    // sub-account chooser (byLogin true, extend_status "1"); a transport failure
    // sends it again without limit: the first time at once, then after a pause that
    // grows from 0.5 s to 8 s (base::RetryBackoff).
    void initSDKByLogin(bool byLogin);

    bool openURL(const std::string& url, const base::Value& options);
    bool openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation);
    bool handleOpenURL(const std::string& url);
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window);
    void didRegisterForRemoteNotifications(const std::string& deviceToken);
    void didFailToRegisterForRemoteNotifications(const std::string& error);
    void didReceiveRemoteNotification(const base::Value& userInfo);

private:
    // The sub-account chooser, whose choice becomes the login result.
    void openEnterView();
    // Clears the guards and waits the configured time_delay_sp seconds.
    void initBaseDatas();
    // One start-up request; after a transport failure it is sent again, after the
    // pause initRetry_ gives.
    void sendInit(bool byLogin);

    std::shared_ptr<CoreState> state_;
    base::RetryBackoff initRetry_;  // the pauses between start-up requests that failed
};

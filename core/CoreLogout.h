#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"

// The core's logout. The page's logout forgets the test-pay pass mark and ends the
// login, then ends the channel login through the channel adapter, which reports
// back at once. The end of a channel login (the page's, or the account centre's
// without the channel server being told) ends the login too, tells the listener
// (the page is reloaded) and then logs the props SDK out. Ending the login
// (CoreState::endLogin) forgets the user and the role, so the replies of its
// requests still in flight and the outcomes of its orders change nothing when they
// come, and takes its web-pay sheets and test-pay chooser off the screen. Main
// queue only.
class CoreLogout {
public:
    explicit CoreLogout(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_logout();
    void channelLoggedOut(const std::string& message);

private:
    std::shared_ptr<CoreState> state_;
};

#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"

// The core's logout. The page's logout forgets the test-pay pass mark and ends the
// login (CoreState::endLogin), with the channel's logout inside that end: the
// channel ends its login, which the core hears as the same end, and reports the
// logout back at once, which reaches the listener (the page is reloaded); then the
// props SDK logs out. Every end of the channel's login ends the core's login at
// once, inside the channel's end (the account centre's logout, a login window
// opened over a login); the account centre's logout reaches the listener afterwards
// as a channel logout (login failure -9). Ending the login forgets the user and the
// role, so the replies of its requests still in flight and the outcomes of its
// orders change nothing when they come, and takes its web-pay sheets and test-pay
// chooser off the screen. Main queue only.
class CoreLogout {
public:
    explicit CoreLogout(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_logout();
    // The channel's login ended.
    void channelLoginEnded() { state_->endLogin(); }
    // The channel reports a logout (the page's, or the account centre's), whose end
    // the core has heard already: the listener hears of it.
    void channelLoggedOut(const std::string& message);

private:
    std::shared_ptr<CoreState> state_;
};

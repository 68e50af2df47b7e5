#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"

// The core's logout: the page's logout through the channel, and the end of a channel
// login (the page's or the account centre's), which forgets the login, tells the
// listener and logs the props SDK out.
//
// FIXME: the page's logout (vzjh_logout) is built with its own issue; until then it
// is dropped with a console line.
class CoreLogout {
public:
    explicit CoreLogout(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_logout();
    void channelLoggedOut(const std::string& message);

private:
    std::shared_ptr<CoreState> state_;
};

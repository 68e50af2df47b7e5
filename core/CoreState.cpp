#include "core/CoreState.h"

void CoreState::beginLogin(const std::string& user) {
    if (super_user_id && *super_user_id != user) endLogin();
    super_user_id = user;
}

void CoreState::endLogin(const std::function<void()>& alsoEnding) {
    // The channel's end that this end brings about is heard here while it runs.
    if (ending_) return;
    ending_ = true;
    super_user_id.reset();
    roleModel.reset();
    login_.end();
    if (alsoEnding) alsoEnding();
    if (props) props->props_logout();
    ending_ = false;
}

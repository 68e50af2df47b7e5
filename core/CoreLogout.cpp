#include "core/CoreLogout.h"

#include "core/libVZJHLightChannel.h"

void CoreLogout::vzjh_logout() {
    state_->isTestSuccess = false;
    state_->endLogin();
    // The adapter ends the channel login and reports the logout back at once.
    libVZJHLightChannel::sharedInstance().vzjhChannel_logout();
}

void CoreLogout::channelLoggedOut(const std::string&) {
    state_->endLogin();
    if (auto listener = state_->listener.lock()) listener->logOutCallBack("success");
    if (state_->props) state_->props->props_logout();
}

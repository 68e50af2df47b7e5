#include "core/CoreLogout.h"

#include "core/libVZJHLightChannel.h"

void CoreLogout::vzjh_logout() {
    state_->isTestSuccess = false;
    // The adapter ends the channel login and reports the logout back at once.
    state_->endLogin([] { libVZJHLightChannel::sharedInstance().vzjhChannel_logout(); });
}

void CoreLogout::channelLoggedOut(const std::string&) {
    if (auto listener = state_->listener.lock()) listener->logOutCallBack("success");
}

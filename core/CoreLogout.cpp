#include "core/CoreLogout.h"

#include "core/VZJHPayView.h"
#include "core/libVZJHLightChannel.h"

void CoreLogout::vzjh_logout() {
    state_->isTestSuccess = false;
    forget();
    // The adapter ends the channel login and reports the logout back at once.
    libVZJHLightChannel::sharedInstance().vzjhChannel_logout();
}

void CoreLogout::channelLoggedOut(const std::string&) {
    forget();
    if (auto listener = state_->listener.lock()) listener->logOutCallBack("success");
    if (state_->props) state_->props->props_logout();
}

void CoreLogout::forget() {
    state_->endLogin();
    state_->super_user_id.reset();
    state_->roleModel.reset();
    state_->payModel.reset();
    // The sheet paid for an order of the login that ended; its questions go with it.
    if (auto sheet = state_->payView.lock()) sheet->dissmiss();
}

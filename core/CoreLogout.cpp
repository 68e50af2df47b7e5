#include "core/CoreLogout.h"

#include "platform/base/Log.h"

void CoreLogout::vzjh_logout() { base::log("ZOVCoreEntity: the page logout is not built yet; dropped"); }

void CoreLogout::channelLoggedOut(const std::string&) {
    // FIXME: the accepted role and the last order are forgotten here too once the
    // role report and the order road keep them.
    state_->super_user_id.reset();
    if (auto listener = state_->listener.lock()) listener->logOutCallBack("success");
    if (state_->props) state_->props->props_logout();
}

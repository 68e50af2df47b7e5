/*
 * Answers a login with success only; the failure handler is ignored.
 */
#include "app/ChannelLoginStandIn.h"

#include "platform/base/Dispatch.h"

void ChannelLoginStandIn::loadLoginViewResultSuccess(LoginSuccess success, LoginFailure) {
    // The block owns the handler because it runs after this call returns.
    base::Dispatch::main().async([success = std::move(success)] {
        if (success) success(kLoginTime, kUserName, kSign, kRealNameStatus);
    });
}

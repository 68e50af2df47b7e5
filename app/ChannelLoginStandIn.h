#pragma once

#include "core/JVtaSDKBinding.h"

// The channel SDK the demo runs with until the channel login window is built: the
// real channel SDK for everything but the login, which succeeds with a fixed account
// from a later turn of the main queue, never inside the call that opened it.
class ChannelLoginStandIn final : public JVtaSDKBinding {
public:
    static constexpr char kLoginTime[] = "1735689600";
    static constexpr char kUserName[] = "demo_player";
    static constexpr char kSign[] = "0d5cc8e3bd1f7d3f1c1f1a8a1e0f4d2b";
    static constexpr char kRealNameStatus[] = "1";

    void loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) override;
};

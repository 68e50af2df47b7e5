#pragma once

#include <string>

#include "platform/base/Value.h"

// The listener of the channel adapter (in practice the aggregation core). Every
// callback arrives on the main queue.
class VZJHLightChannelDelegate {
public:
    virtual ~VZJHLightChannelDelegate() = default;

    // A channel login succeeded: channel_code (the login time), uid (the user name)
    // and token (the login sign), all texts.
    virtual void vzjhChannel_LightGetChannelLoginCallBack(const base::Value& result) = 0;
    // The role and pay outcomes carry {"status": "success"}; the pay outcomes also
    // the ids of the order they belong to: order_id (the aggregation order id) and
    // cpOrder (the game's order number).
    virtual void vzjhChannel_getUpdateRoleCallBack(const base::Value& result) = 0;
    virtual void vzjhChannel_getPaySuccessCallBack(const base::Value& result) = 0;
    virtual void vzjhChannel_getPayFailCallBack(const base::Value& result) = 0;
    // The channel login ended (page logout or the account centre's): "success".
    virtual void vzjhChannel_logOutCallBack(const std::string& message) = 0;
    // The channel's login ended, whichever way (a logout, or a login window opened
    // over a login): at once, inside the channel's end, before any other callback
    // of the end (the logout's) and before anything of the channel's login closes.
    virtual void vzjhChannel_loginEnded() = 0;
};

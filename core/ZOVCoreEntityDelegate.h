#pragma once

#include <string>

#include "platform/base/Value.h"

// The listener of the aggregation core (in practice the game shell's view
// controller). Every callback arrives on the main queue.
class ZOVCoreEntityDelegate {
public:
    virtual ~ZOVCoreEntityDelegate() = default;

    // A login was accepted: channel_id, super_user_id, token, auth, birthday.
    virtual void vzjh_LightGetChannelLoginCallBack(const base::Value& result) = 0;
    // A role report was accepted (the server's reply).
    virtual void getUpdateRoleCallBack(const base::Value& reply) = 0;
    // The can-enter answer: "1" or "0".
    virtual void canEnterListenCallBack(const std::string& answer) = 0;
    // A payment succeeded or failed: order_id, cpOrder.
    virtual void getPaySuccessCallBack(const base::Value& result) = 0;
    virtual void getPayFailCallBack(const base::Value& result) = 0;
    virtual void logOutCallBack(const std::string& message) = 0;
    // A props screen asks the game for its recharge page.
    virtual void rechargeCallBack(const std::string& message) = 0;
};

#pragma once

#include <string>

// What the props SDK asks of its host (the aggregation core).
class VZPropsSDKDelegate {
public:
    virtual ~VZPropsSDKDelegate() = default;

    // A purchase in a props screen, as order JSON text with super_user_id, good_id,
    // good_name, game_order_sn, money, service_id, service_name, role_id, role_name
    // and remark; called on the queue of the order request's completion.
    virtual void props_order(const std::string& orderJson) = 0;
    // A gift screen closed for the game's recharge page ("openChargeView").
    virtual void props_rechargeCallBack(const std::string& message) = 0;
};

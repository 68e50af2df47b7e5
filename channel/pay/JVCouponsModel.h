#pragma once

#include <string>

#include "platform/base/Value.h"

// One voucher of the player, as the channel server lists it for an order. Every
// field is text; numbers arrive as their decimal text.
class JVCouponsModel {
public:
    static JVCouponsModel initWithDictionary(const base::Value& dic);

    std::string gamename;
    std::string cid;
    std::string coupon_name;
    std::string pay_money;     // minimum order amount, yuan
    std::string coupon_money;  // value, yuan
    std::string av_time;
    std::string av;            // "1": usable for this order
    std::string gid;           // "0": valid in every game
};

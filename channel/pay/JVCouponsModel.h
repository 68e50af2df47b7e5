#pragma once

#include <string>

#include "platform/base/Value.h"

// One voucher of the player, as the channel server lists it for an order. Every
// field is text, read by ReplyValue: the id, the usable mark, the game id and the
// shown texts as ReplyValue::text (a number is its decimal text; null, true or
// false and a container are the empty text, never their description), the two
// amounts as ReplyValue::amountText: a value that is no amount ("5元", missing) or
// below zero is the empty text, which the card does not show and the pay centre
// cannot take off.
class JVCouponsModel {
public:
    static JVCouponsModel initWithDictionary(const base::Value& dic);

    // Whether coupon_money is a plain amount (digits with at most one decimal
    // point): only such a value can be taken off an order.
    bool hasPlainValue() const;
    // Whether cid names a voucher the server can be sent: a text that is not blank.
    bool hasUsableId() const;
    // The voucher can be chosen for this order: the server marks it usable, its
    // value is a plain amount and its id can be sent.
    bool isUsable() const;

    std::string gamename;
    std::string cid;
    std::string coupon_name;
    std::string pay_money;     // minimum order amount, yuan
    std::string coupon_money;  // value, yuan
    std::string av_time;
    std::string av;            // "1": usable for this order
    std::string gid;           // "0": valid in every game
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// One voucher of the account centre: a row of the claim list and of the player's
// own vouchers. Every field is the text form of the reply's value under the key of
// its name; a missing value reads as the empty text. The two amounts are read as
// ReplyValue::amountText: one that is no amount or below zero is the empty text,
// so a card shows it as it shows a missing one. Rows are shared, so that a claim
// marks the row the list shows.
class JVSuCouponModel {
public:
    static std::shared_ptr<JVSuCouponModel> initWithDictionary(const base::Value& dic);
    // The models of the dictionaries of array, in order; nothing when it is no array.
    static std::vector<std::shared_ptr<JVSuCouponModel>> modelsWithArray(const base::Value* array);

    // The claimed state, the text's truth ("1" claimed; "0" or missing not).
    bool isGet() const;

    std::string gamename;
    std::string time;          // validity as the claim list words it
    std::string cid;           // voucher id
    std::string coupon_money;  // face value
    std::string pay_money;     // minimum payment
    std::string is_get;        // "1" once claimed
    std::string end_time;      // expiry date
};

#include "channel/pay/JVCouponsModel.h"

#include "channel/base/ReplyValue.h"
#include "channel/pay/JVPayAmounts.h"

namespace {

// The "%@" form of a value the voucher carries back or is judged by; a missing or
// null value reads as the empty text.
std::string textOf(const base::Value& dic, std::string_view key) {
    const base::Value* value = base::find(dic, key);
    if (!value || value->is_null()) return std::string();
    return base::describe(*value);
}

}  // namespace

JVCouponsModel JVCouponsModel::initWithDictionary(const base::Value& dic) {
    JVCouponsModel model;
    model.gamename = ReplyValue::text(dic, "gamename");
    model.cid = textOf(dic, "cid");
    model.coupon_name = ReplyValue::text(dic, "coupon_name");
    model.pay_money = ReplyValue::amountText(dic, "pay_money");
    model.coupon_money = ReplyValue::amountText(dic, "coupon_money");
    model.av_time = ReplyValue::text(dic, "av_time");
    model.av = textOf(dic, "av");
    model.gid = textOf(dic, "gid");
    return model;
}

bool JVCouponsModel::hasPlainValue() const { return JVPayAmounts::isPlainAmount(coupon_money); }

bool JVCouponsModel::isUsable() const { return av == "1" && hasPlainValue(); }

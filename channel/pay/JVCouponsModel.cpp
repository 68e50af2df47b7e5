/*
 * Turns one entry of the server's voucher list into a set of texts and decides from those texts
 * alone whether the voucher can be taken off an order.
 */
#include "channel/pay/JVCouponsModel.h"

#include "channel/base/ReplyValue.h"
#include "channel/pay/JVPayAmounts.h"
#include "platform/base/Text.h"

JVCouponsModel JVCouponsModel::initWithDictionary(const base::Value& dic) {
    JVCouponsModel model;
    model.gamename = ReplyValue::text(dic, "gamename");
    model.cid = ReplyValue::text(dic, "cid");
    model.coupon_name = ReplyValue::text(dic, "coupon_name");
    model.pay_money = ReplyValue::amountText(dic, "pay_money");
    model.coupon_money = ReplyValue::amountText(dic, "coupon_money");
    model.av_time = ReplyValue::text(dic, "av_time");
    model.av = ReplyValue::text(dic, "av");
    model.gid = ReplyValue::text(dic, "gid");
    return model;
}

bool JVCouponsModel::hasPlainValue() const { return JVPayAmounts::isPlainAmount(coupon_money); }

bool JVCouponsModel::hasUsableId() const { return !base::trim(cid).empty(); }

// The mark is compared as text, so the number 1 passes like "1", while true reads as the empty
// text and fails.
bool JVCouponsModel::isUsable() const { return av == "1" && hasPlainValue() && hasUsableId(); }

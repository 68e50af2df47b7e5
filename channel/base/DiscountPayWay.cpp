/*
 * Reads a payment reply in the letter envelope, where "z" carries the status, "b" the order and
 * "c" the message.
 */
#include "channel/base/DiscountPayWay.h"

#include "channel/base/ReplyEnvelope.h"

DiscountPayWay DiscountPayWay::responseWithDic(const base::Value& dic) {
    DiscountPayWay result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.orderID = ReplyEnvelope::text(&dic, "b");
    result.mesage = ReplyEnvelope::text(&dic, "c");
    return result;
}

/*
 * Reads a voucher balance reply into texts: status from "z", balance from "b", message from "c",
 * without converting the balance to a number.
 */
#include "channel/base/GetMyDiscountResult.h"

#include "channel/base/ReplyEnvelope.h"

GetMyDiscountResult GetMyDiscountResult::responseWithDic(const base::Value& dic) {
    GetMyDiscountResult result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.discountNum = ReplyEnvelope::text(&dic, "b");
    result.mesage = ReplyEnvelope::text(&dic, "c");
    return result;
}

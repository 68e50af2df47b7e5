/*
 * Copies three letter keys into the model; here "c" carries the message, not a password as in
 * LoginResult.
 */
#include "channel/base/PtbPay.h"

#include "channel/base/ReplyEnvelope.h"

PtbPay PtbPay::responseWithDic(const base::Value& dic) {
    PtbPay result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.orderID = ReplyEnvelope::text(&dic, "b");
    result.mesage = ReplyEnvelope::text(&dic, "c");
    return result;
}

/*
 * Copies the keys of a login reply into the model one by one. A missing key leaves its text field
 * without a value and is not reported, so the caller has to test each field before using it.
 */
#include "channel/base/LoginResult.h"

#include "channel/base/ReplyEnvelope.h"

LoginResult LoginResult::responseWithDic(const base::Value& dic) {
    LoginResult result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.userName = ReplyEnvelope::text(&dic, "b");
    result.urserPwd = ReplyEnvelope::text(&dic, "c");
    result.sign = ReplyEnvelope::text(&dic, "d");
    result.sinceTime = ReplyEnvelope::text(&dic, "e");
    result.mesage = ReplyEnvelope::text(&dic, "x");
    result.sid = ReplyEnvelope::text(&dic, "sid");
    result.rz = ReplyEnvelope::text(&dic, "rz");
    result.isCancel = ReplyEnvelope::text(&dic, "ic");
    result.isck = ReplyEnvelope::text(&dic, "isck");
    // Read as a truth value, not a text: a missing key gives false.
    result.isMustRZ = ReplyEnvelope::flag(dic, "frz");
    result.rzStatus = ReplyEnvelope::text(&dic, "nrz");
    result.lmitTime = ReplyEnvelope::text(&dic, "lmit");
    return result;
}

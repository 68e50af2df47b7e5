/*
 * Copies four letter keys into the model, the message from "d"; a missing key leaves its field
 * without a value.
 */
#include "channel/base/RegisterResult.h"

#include "channel/base/ReplyEnvelope.h"

RegisterResult RegisterResult::responseWithDic(const base::Value& dic) {
    RegisterResult result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.userName = ReplyEnvelope::text(&dic, "b");
    result.userPwd = ReplyEnvelope::text(&dic, "c");
    result.mesage = ReplyEnvelope::text(&dic, "d");
    return result;
}

/*
 * Copies the short-keyed entries of an answer into a typed result; "z" and "b" fill code and
 * mesage, inherited from JVBaseResponse.
 */
#include "channel/base/rzResult.h"

#include "channel/base/ReplyEnvelope.h"

rzResult rzResult::responseWithDic(const base::Value& dic) {
    rzResult result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.mesage = ReplyEnvelope::text(&dic, "b");
    result.isMustRZ = ReplyEnvelope::flag(dic, "frz");
    result.rzStatus = ReplyEnvelope::text(&dic, "nrz");
    result.lmitTime = ReplyEnvelope::text(&dic, "lmit");
    return result;
}

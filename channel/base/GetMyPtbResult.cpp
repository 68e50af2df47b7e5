/*
 * Reads a coin balance reply into texts: status from "z", balance from "b", message from "c".
 */
#include "channel/base/GetMyPtbResult.h"

#include "channel/base/ReplyEnvelope.h"

GetMyPtbResult GetMyPtbResult::responseWithDic(const base::Value& dic) {
    GetMyPtbResult result;
    result.code = ReplyEnvelope::text(&dic, "z");
    result.ptb = ReplyEnvelope::text(&dic, "b");
    result.mesage = ReplyEnvelope::text(&dic, "c");
    return result;
}

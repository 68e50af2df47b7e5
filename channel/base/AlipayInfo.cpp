/*
 * Builds the response from a reply, taking its "c" text alone.
 */
#include "channel/base/AlipayInfo.h"

#include "channel/base/ReplyEnvelope.h"

AlipayInfo AlipayInfo::responseWithDic(const base::Value& dic) {
    AlipayInfo result;
    result.signStr = ReplyEnvelope::text(&dic, "c");
    return result;
}

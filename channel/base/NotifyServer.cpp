/*
 * Reads three letter keys into the model; the text under "b" goes to messge, leaving the inherited
 * mesage unset.
 */
#include "channel/base/NotifyServer.h"

#include "channel/base/ReplyEnvelope.h"

NotifyServer NotifyServer::responseWithDic(const base::Value& dic) {
    NotifyServer result;
    result.messge = ReplyEnvelope::text(&dic, "b");
    result.code = ReplyEnvelope::text(&dic, "z");
    result.url = ReplyEnvelope::text(&dic, "c");
    return result;
}

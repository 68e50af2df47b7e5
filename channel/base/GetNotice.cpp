/*
 * Builds a notice from two levels of the reply: status and message at the top, the notice itself
 * under "data".
 */
#include "channel/base/GetNotice.h"

#include "channel/base/ReplyEnvelope.h"

GetNotice GetNotice::responseWithDic(const base::Value& dic) {
    GetNotice result;
    result.code = ReplyEnvelope::text(&dic, "code");
    result.mesage = ReplyEnvelope::text(&dic, "msg");
    const base::Value* data = base::find(dic, "data");
    result.content = ReplyEnvelope::text(data, "content");
    const base::Value* content = data ? base::find(*data, "content") : nullptr;
    // The pointer test keeps a missing "content" apart from one that is present as JSON null.
    result.contentIsNull = content && content->is_null();
    result.status = data ? base::describeKey(*data, "status") : "(null)";
    result.noticeId = ReplyEnvelope::text(data, "id");
    return result;
}

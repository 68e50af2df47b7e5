/*
 * Sends one claim at a time, guarded by a shared flag that is raised before the request and
 * lowered by whichever callback arrives. The callbacks hold the flag weakly, so it also tells them
 * whether the claim object still exists.
 */
#include "channel/accountcentre/JVGiftClaim.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"

bool JVGiftClaim::claim(const std::string& cardId, Done done) {
    // Refused without calling done, so the caller learns of it only from the return value.
    if (*claiming_) return false;
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    params["cardid"] = cardId;
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.xiaohao_id(), "xiaohao_id");
    *claiming_ = true;
    // The answer is for the screen that claimed: once the claim's owners (the gift
    // list and its rows) have gone with the account centre, it changes nothing.
    std::weak_ptr<bool> owned = claiming_;
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kCard1Receive, params,
        [owned, done](const std::optional<base::Value>& reply) {
            auto claiming = owned.lock();
            if (!claiming) return;
            *claiming = false;
            // The flag is already lowered here, so done may start another claim itself.
            if (!done) return;
            // Any status other than 0 counts as taken, negative ones too; kAccountStatus names the
            // field that is read.
            const bool taken = ReplyEnvelope::status(reply, ReplyEnvelope::kAccountStatus) != 0;
            done(taken, taken ? ReplyEnvelope::text(reply, "b") : ReplyEnvelope::refusalText(reply, "b"));
        },
        [owned, done](const ChannelError&) {
            auto claiming = owned.lock();
            if (!claiming) return;
            *claiming = false;
            // Reports true although the request failed: the server may have recorded the claim,
            // and only a reload of the list can tell.
            if (done) done(true, std::string(kServerError));
        });
    return true;
}

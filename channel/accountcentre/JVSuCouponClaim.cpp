#include "channel/accountcentre/JVSuCouponClaim.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"

bool JVSuCouponClaim::claim(const std::optional<std::string>& cid, const std::optional<std::string>& xiaohaoId,
                            Done done) {
    if (*claiming_) return false;
    ShareVale& state = ShareVale::sharedInstance();
    const bool all = !cid || base::integerValue(*cid) == 0;
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, cid, "cid");
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, xiaohaoId, "xiaohao_id");
    if (all) RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    *claiming_ = true;
    NetWorkManager::sharedInstance().PostCouponURL(
        all ? ChannelPaths::kSdkdetailxiaoGetcouponall : ChannelPaths::kSdkdetailxiaoGetcoupon, params,
        [claiming = claiming_, done](const std::optional<base::Value>& reply) {
            *claiming = false;
            if (!done) return;
            done(ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus) ? Outcome::Claimed : Outcome::Refused,
                 ReplyEnvelope::text(reply, "b"));
        },
        [claiming = claiming_, done](const ChannelError&) {
            *claiming = false;
            if (done) done(Outcome::Failed, std::string(kServerError));
        });
    return true;
}

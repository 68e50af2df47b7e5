/*
 * Turns the three kinds of claim into field lists and passes them all to send, which keeps to one
 * claim at a time through the shared flag claiming_. The flag is raised just before the post and
 * lowered by whichever reply block runs, which then reports the outcome to done.
 */
#include "channel/accountcentre/JVSuCouponClaim.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"

bool JVSuCouponClaim::claimOne(const std::string& cid, const std::optional<std::string>& xiaohaoId, Done done) {
    return send(ChannelPaths::kSdkdetailxiaoGetcoupon,
                {{"cid", cid}, {"username", ShareVale::sharedInstance().userName()}, {"xiaohao_id", xiaohaoId}},
                std::move(done));
}

bool JVSuCouponClaim::claimAll(const std::optional<std::string>& xiaohaoId, Done done) {
    ShareVale& state = ShareVale::sharedInstance();
    return send(ChannelPaths::kSdkdetailxiaoGetcouponall,
                {{"gid", state.gameID()}, {"username", state.userName()}, {"xiaohao_id", xiaohaoId}},
                std::move(done));
}

bool JVSuCouponClaim::claim(const std::string& cid, const std::optional<std::string>& xiaohaoId, Done done) {
    if (base::integerValue(cid) != 0) return claimOne(cid, xiaohaoId, std::move(done));
    ShareVale& state = ShareVale::sharedInstance();
    // Builds its own list instead of calling claimAll because this post carries cid as well.
    return send(ChannelPaths::kSdkdetailxiaoGetcouponall,
                {{"cid", cid}, {"username", state.userName()}, {"xiaohao_id", xiaohaoId}, {"gid", state.gameID()}},
                std::move(done));
}

bool JVSuCouponClaim::send(const char* path, const Fields& fields, Done done) {
    // Tested before anything is built; done is not called for a claim turned away here, so the
    // caller has only the return value to go by.
    if (*claiming_) return false;
    base::Value params = base::Value::object();
    for (const auto& [key, value] : fields) RequestFields::setObjectForOPField(params, value, key);
    *claiming_ = true;
    // The blocks copy the shared_ptr, not the bool, so they clear the same flag this object tests
    // and don't need the object itself.
    NetWorkManager::sharedInstance().PostCouponURL(
        path, params,
        [claiming = claiming_, done](const std::optional<base::Value>& reply) {
            *claiming = false;
            // done may be empty. The flag is already down at this point, so done can start the
            // next claim from inside its own call.
            if (!done) return;
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus))
                done(Outcome::Claimed, ReplyEnvelope::text(reply, "b"));
            else
                done(Outcome::Refused, ReplyEnvelope::refusalText(reply, "b"));
        },
        [claiming = claiming_, done](const ChannelError&) {
            *claiming = false;
            if (done) done(Outcome::Failed, std::string(kServerError));
        });
    return true;
}

/*
 * Builds the review requests from the login state and reads their replies. The two list requests
 * are only described, as a path with fields, for a JVRefreshViewController to run, while commit()
 * and good() send at once through post(). Callers pass a reply to accepted() for the verdict and
 * to message() for the words to show.
 */
#include "channel/accountcentre/JVPingAPI.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Json.h"

namespace {

// Adapts the callbacks to the network tool: the error's details are dropped, so a Failure learns
// only that no reply came, and an empty Success or Failure is skipped where calling it would
// throw.
void post(const char* path, const base::Value& params, JVPingAPI::Success success, JVPingAPI::Failure failure) {
    HVJDizNetTool::sharedTool().PostWithURLString(
        path, params,
        [success = std::move(success)](const std::optional<base::Value>& reply) {
            if (success) success(reply);
        },
        [failure = std::move(failure)](const ChannelError&) {
            if (failure) failure();
        });
}

// The fields both list requests share. They are a snapshot, so a request built before a change of
// player still names the earlier one.
base::Value playerFields() {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value fields = base::Value::object();
    RequestFields::setObjectForOPField(fields, state.appID(), "appid");
    RequestFields::setObjectForOPField(fields, state.gameID(), "gid");
    RequestFields::setObjectForOPField(fields, state.userName(), "username");
    RequestFields::setObjectForOPField(fields, state.chanelid(), "cpsId");
    return fields;
}

}  // namespace

JVRefreshViewController::PageRequest JVPingAPI::reviews(int64_t px) {
    JVRefreshViewController::PageRequest request;
    request.path = ChannelPaths::kSdkcommentsGet;
    request.fields = playerFields();
    request.fields["px"] = px;
    return request;
}

JVRefreshViewController::PageRequest JVPingAPI::replies(int64_t reviewId) {
    JVRefreshViewController::PageRequest request;
    request.path = ChannelPaths::kSdkcommentsListscomments;
    request.fields = playerFields();
    request.fields["comments_id"] = reviewId;
    return request;
}

void JVPingAPI::commit(const std::string& content, std::optional<int64_t> pid, Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    params["content"] = content;
    // Without pid the field is left out altogether, which is what makes the post a review and not
    // a reply.
    if (pid) params["pid"] = *pid;
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    post(ChannelPaths::kSdkcommentsCommit, params, std::move(success), std::move(failure));
}

// Sends fewer fields than the other requests, with neither gid nor cpsId, and so does not use
// playerFields().
void JVPingAPI::good(int64_t reviewId, Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    params["comments_id"] = reviewId;
    post(ChannelPaths::kSdkcommentsGood, params, std::move(success), std::move(failure));
}

bool JVPingAPI::accepted(const std::optional<base::Value>& reply) {
    // value() may be asked only of an object, so a reply that is an array or a bare number is read
    // as a null value instead. No reply at all counts as not accepted.
    return reply && base::integerValue(reply->is_object() ? reply->value("a", base::Value()) : base::Value()) == 1;
}

// Leaves the fallback to the caller, which can tell a missing message from one the server sent.
std::optional<std::string> JVPingAPI::message(const std::optional<base::Value>& reply) {
    if (!reply) return std::nullopt;
    return base::Json::text(base::find(*reply, "b"));
}

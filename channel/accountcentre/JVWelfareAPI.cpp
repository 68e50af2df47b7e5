/*
 * Builds the Welfare tab's requests from the login state and the path table. The welfare page and
 * the gift packs are posted at once through post(), which answers by callback, while the activity
 * and server lists are only described in a PageRequest and returned to the caller. The login state
 * is read while each request is being built, so a PageRequest that is kept keeps the player and
 * game it was built with.
 */
#include "channel/accountcentre/JVWelfareAPI.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"

namespace {

// Adapts the transport's callbacks to this class's own. Failure takes no argument, so the
// ChannelError stops here and the caller has to supply its own message.
void post(const char* path, const base::Value& params, JVWelfareAPI::Success success, JVWelfareAPI::Failure failure) {
    HVJDizNetTool::sharedTool().PostWithURLString(
        path, params,
        [success = std::move(success)](const std::optional<base::Value>& reply) {
            // Either callback may be empty; calling an empty std::function would throw
            // std::bad_function_call.
            if (success) success(reply);
        },
        [failure = std::move(failure)](const ChannelError&) {
            if (failure) failure();
        });
}

}  // namespace

void JVWelfareAPI::welfare(Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    post(ChannelPaths::kSdkdetailFuli, params, std::move(success), std::move(failure));
}

JVRefreshViewController::PageRequest JVWelfareAPI::activities() {
    ShareVale& state = ShareVale::sharedInstance();
    JVRefreshViewController::PageRequest request;
    request.path = ChannelPaths::kSdkdetailGameActivity;
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    RequestFields::setObjectForOPField(request.fields, state.gameID(), "gid");
    RequestFields::setObjectForOPField(request.fields, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(request.fields, state.appID(), "appid");
    // A constant rather than login state, so it is written directly and is present in each
    // activities request.
    request.fields["type"] = ChannelPaths::kPlatformMarker;
    request.reader = JVRefreshViewController::readListsPage;
    return request;
}

JVRefreshViewController::PageRequest JVWelfareAPI::servers() {
    JVRefreshViewController::PageRequest request;
    request.path = ChannelPaths::kServerLists2;
    // The openings are asked for by game alone, so no player field goes with them.
    RequestFields::setObjectForOPField(request.fields, ShareVale::sharedInstance().gameID(), "gid");
    request.reader = JVRefreshViewController::readListsPage;
    return request;
}

void JVWelfareAPI::giftPacks(int kind, Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.xiaohao_id(), "xiaohao_id");
    // Stored as the int itself, so the field is a number and a kind of 0 is still sent. The range
    // of kind is not checked here.
    params["lx"] = kind;
    post(ChannelPaths::kSdkdetail1Card, params, std::move(success), std::move(failure));
}

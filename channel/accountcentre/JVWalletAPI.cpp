/*
 * Prepares the server calls of the wallet and voucher screens. ledger, couponList and myCoupons
 * send nothing: they fill a page request from the login state, which the paging list base sends
 * and decodes, with the reader set here if there is one. subAccountRecords goes straight to the
 * net tool instead and leaves reading the reply to its caller.
 */
#include "channel/accountcentre/JVWalletAPI.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"

JVRefreshViewController::PageRequest JVWalletAPI::ledger(std::string_view path, int64_t screen) {
    ShareVale& state = ShareVale::sharedInstance();
    JVRefreshViewController::PageRequest request;
    request.path = std::string(path);
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    RequestFields::setObjectForOPField(request.fields, state.appID(), "appid");
    request.fields["type"] = ChannelPaths::kPlatformMarker;
    request.fields["screen"] = screen;
    // No reader is set, so the page request's default one applies; the two voucher lists name
    // theirs.
    return request;
}

JVRefreshViewController::PageRequest JVWalletAPI::couponList() {
    ShareVale& state = ShareVale::sharedInstance();
    JVRefreshViewController::PageRequest request;
    request.path = ChannelPaths::kSdkdetailxiaoCouponlists;
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    request.fields["type"] = ChannelPaths::kPlatformMarker;
    RequestFields::setObjectForOPField(request.fields, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(request.fields, state.gameID(), "gid");
    RequestFields::setObjectForOPField(request.fields, state.xiaohao_id(), "xiaohao_id");
    request.reader = readCouponList;
    // Goes together with readCouponList, which takes no counters from the reply; a change to paged
    // loading has to touch both.
    request.sendsPageCode = false;
    return request;
}

JVRefreshViewController::PageRequest JVWalletAPI::myCoupons(const std::string& status) {
    ShareVale& state = ShareVale::sharedInstance();
    JVRefreshViewController::PageRequest request;
    request.path = ChannelPaths::kSdkhomexiaoMycoupon;
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    RequestFields::setObjectForOPField(request.fields, state.gameID(), "gid");
    RequestFields::setObjectForOPField(request.fields, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(request.fields, state.appID(), "appid");
    // Written directly and not through the helper that leaves out unset values, so the field is
    // sent even when status is empty.
    request.fields["status"] = status;
    RequestFields::setObjectForOPField(request.fields, state.xiaohao_id(), "xiaohao_id");
    request.reader = JVRefreshViewController::readListsPage;
    return request;
}

void JVWalletAPI::subAccountRecords(const std::string& cid, Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    // Sent in both cases, also when the path chosen below is the one for all vouchers.
    params["cid"] = cid;
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    HVJDizNetTool::sharedTool().PostWithURLString(
        base::integerValue(cid) != 0 ? ChannelPaths::kSdkdetailxiaoRecord : ChannelPaths::kSdkdetailxiaoAllRecord,
        params,
        [success = std::move(success)](const std::optional<base::Value>& reply) {
            if (success) success(reply);
        },
        [failure = std::move(failure)](const ChannelError&) {
            if (failure) failure();
        });
}

JVRefreshViewController::PageReply JVWalletAPI::readCouponList(const base::Value& reply) {
    JVRefreshViewController::PageReply read;
    const std::optional<base::Value> wrapped = reply;
    read.accepted = ReplyEnvelope::succeeded(wrapped, ReplyEnvelope::kAccountStatus);
    read.message = ReplyEnvelope::text(wrapped, "b");
    if (!read.accepted) return read;
    const base::Value* payload = ReplyEnvelope::field(wrapped, "c");
    // If "c" is no dictionary or has no "data", rows is null and the reply counts as accepted with
    // the default rows.
    const base::Value* rows = payload && payload->is_object() ? base::find(*payload, "data") : nullptr;
    if (rows && rows->is_array()) read.rows = *rows;
    // Fixed counters, as the whole list is in this one reply: page 1 of 1 leaves nothing further
    // to load.
    read.nowPage = 1;
    read.totalPage = 1;
    return read;
}

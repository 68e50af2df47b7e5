#include "channel/accountcentre/JVWalletAPI.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"

namespace {

void post(std::string_view path, const base::Value& params, JVWalletAPI::Success success,
          JVWalletAPI::Failure failure) {
    HVJDizNetTool::sharedTool().PostWithURLString(
        path, params,
        [success = std::move(success)](const std::optional<base::Value>& reply) {
            if (success) success(reply);
        },
        [failure = std::move(failure)](const ChannelError&) {
            if (failure) failure();
        });
}

}  // namespace

void JVWalletAPI::ledgerPage(std::string_view path, int64_t screen, int64_t pagecode, Success success,
                             Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    params["type"] = ChannelPaths::kPlatformMarker;
    params["screen"] = screen;
    params["pagecode"] = pagecode;
    post(path, params, std::move(success), std::move(failure));
}

void JVWalletAPI::couponList(Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    params["type"] = ChannelPaths::kPlatformMarker;
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.xiaohao_id(), "xiaohao_id");
    post(ChannelPaths::kSdkdetailxiaoCouponlists, params, std::move(success), std::move(failure));
}

void JVWalletAPI::myCouponPage(const std::string& status, int64_t pagecode, Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    params["status"] = status;
    RequestFields::setObjectForOPField(params, state.xiaohao_id(), "xiaohao_id");
    params["pagecode"] = pagecode;
    post(ChannelPaths::kSdkhomexiaoMycoupon, params, std::move(success), std::move(failure));
}

void JVWalletAPI::subAccountRecords(const std::string& cid, Success success, Failure failure) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    params["cid"] = cid;
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    post(base::integerValue(cid) != 0 ? ChannelPaths::kSdkdetailxiaoRecord : ChannelPaths::kSdkdetailxiaoAllRecord,
         params, std::move(success), std::move(failure));
}

#include "core/libVZJHLightChannel.h"

#include "channel/sdk/JVtaSDK.h"
#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "platform/base/Log.h"

namespace {

// The outcome that the role and pay callbacks carry, made when the request came.
base::Value successStatus() { return {{"status", "success"}}; }

}  // namespace

libVZJHLightChannel& libVZJHLightChannel::sharedInstance() {
    static libVZJHLightChannel* adapter = new libVZJHLightChannel();  // never destroyed, so exit order cannot matter
    return *adapter;
}

std::string libVZJHLightChannel::loginUrl() const { return SVZJHNetworkManager::aggregationURL("/login/index"); }

std::string libVZJHLightChannel::orderUrl() const { return SVZJHNetworkManager::aggregationURL("/order/index"); }

void libVZJHLightChannel::vzjhChannel_setStartLoginListener(std::weak_ptr<VZJHLightChannelDelegate> listener) {
    setDelegate(std::move(listener));
}

void libVZJHLightChannel::report(void (VZJHLightChannelDelegate::*callback)(const base::Value&),
                                 base::Value result) const {
    hopToMainQueue([callback, result = std::move(result)] {
        // The delegate is looked up when the result arrives, not when it was sent.
        if (auto delegate = sharedInstance().delegate()) ((*delegate).*callback)(result);
    });
}

void libVZJHLightChannel::vzjhChannel_lightLoginStart() {
    JVtaSDK::loadLoginViewResultSuccess(
        [](const std::string& loginTime, const std::string& userName, const std::string& sign, const std::string&) {
            sharedInstance().report(&VZJHLightChannelDelegate::vzjhChannel_LightGetChannelLoginCallBack,
                                    {{"channel_code", loginTime}, {"uid", userName}, {"token", sign}});
        },
        [](long code, const std::string&) {
            // Every other failure (an update required, a refused registration, a
            // refused login) leaves the game without a login answer.
            if (code != kAccountCentreLogout) return;
            hopToMainQueue([] {
                if (auto delegate = sharedInstance().delegate()) delegate->vzjhChannel_logOutCallBack("success");
            });
        });
}

void libVZJHLightChannel::vzjhChannel_superRoleUpdate(const VZJHChannelRoleInfo& role) {
    // The game's answer does not wait for the channel server.
    report(&VZJHLightChannelDelegate::vzjhChannel_getUpdateRoleCallBack, successStatus());
    JVtaSDK::SetUserInfoDataWithRoleId(role.roleId, role.roleName, role.roleLevel, role.serviceId, role.serviceName, "",
                                       [](long code) { base::logf("上报角色code:%ld", code); });
}

void libVZJHLightChannel::vzjhChannel_superOrder(const VZJHChannelOrderInfo& order) {
    const base::Value status = successStatus();
    JVtaSDK::loadToPayVCWithroleid(
        order.roleId, order.payMoney, order.serviceId, order.goodName, order.goodName, order.gameOrderSn,
        [status](const std::string&, const std::string&) {
            sharedInstance().report(&VZJHLightChannelDelegate::vzjhChannel_getPaySuccessCallBack, status);
        },
        [status](const std::string&, long, const std::string&) {
            sharedInstance().report(&VZJHLightChannelDelegate::vzjhChannel_getPayFailCallBack, status);
        });
}

void libVZJHLightChannel::vzjhChannel_logout() {
    JVtaSDK::LoginOut();
    if (auto delegate = this->delegate()) delegate->vzjhChannel_logOutCallBack("success");
}

bool libVZJHLightChannel::didFinishLaunching(const base::Value&) {
    JVtaSDK::didFinishLaunching();
    return true;
}

bool libVZJHLightChannel::openURL(const std::string& url, const base::Value& options) {
    JVtaSDK::openURL(url, options);
    return true;
}

bool libVZJHLightChannel::openURL(const std::string& url, const std::string& sourceApplication,
                                  const base::Value& annotation) {
    JVtaSDK::openURL(url, sourceApplication, annotation);
    return true;
}

bool libVZJHLightChannel::handleOpenURL(const std::string& url) {
    JVtaSDK::handleOpenURL(url);
    return true;
}

unsigned libVZJHLightChannel::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    return JVtaSDK::supportedInterfaceOrientationsForWindow(window);
}

#include "core/libVZJHLightChannel.h"

#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"

namespace {

// The outcome that the role and pay callbacks carry, made when the request came.
base::Value successStatus() { return {{"status", "success"}}; }

}  // namespace

libVZJHLightChannel& libVZJHLightChannel::sharedInstance() {
    return base::Registry::instance<libVZJHLightChannel>(
        [] { return std::shared_ptr<libVZJHLightChannel>(new libVZJHLightChannel()); });
}

ChannelSDK* libVZJHLightChannel::sdk() const {
    if (!sdk_) base::log("libVZJHLightChannel: no channel SDK installed; the request is dropped");
    return sdk_.get();
}

void libVZJHLightChannel::setChannelSDK(std::shared_ptr<ChannelSDK> sdk) {
    sdk_ = std::move(sdk);
    if (!sdk_) return;
    sdk_->setLoginEndListener([] {
        // The delegate is looked up when the login ends, as for every outcome.
        if (auto delegate = sharedInstance().delegate()) delegate->vzjhChannel_loginEnded();
    });
}

std::string libVZJHLightChannel::loginUrl() const { return SVZJHNetworkManager::aggregationURL("/login/index"); }

std::string libVZJHLightChannel::orderUrl() const { return SVZJHNetworkManager::aggregationURL("/order/index"); }

void libVZJHLightChannel::vzjhChannel_setStartLoginListener(std::weak_ptr<VZJHLightChannelDelegate> listener) {
    setDelegate(std::move(listener));
}

void libVZJHLightChannel::report(void (VZJHLightChannelDelegate::*callback)(const base::Value&), base::Value result,
                                 const CoreLoginMark& login) const {
    hopToMainQueue([callback, result = std::move(result), login] {
        // A role or a payment of a login that has ended is no news to the next one.
        if (login.ended()) return;
        // The delegate is looked up when the result arrives, not when it was sent.
        if (auto delegate = sharedInstance().delegate()) ((*delegate).*callback)(result);
    });
}

void libVZJHLightChannel::vzjhChannel_lightLoginStart() {
    ChannelSDK* sdk = this->sdk();
    if (!sdk) return;
    sdk->loadLoginViewResultSuccess(
        [](const std::string& loginTime, const std::string& userName, const std::string& sign, const std::string&) {
            sharedInstance().report(&VZJHLightChannelDelegate::vzjhChannel_LightGetChannelLoginCallBack,
                                    {{"channel_code", loginTime}, {"uid", userName}, {"token", sign}},
                                    CoreLoginMark());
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
    report(&VZJHLightChannelDelegate::vzjhChannel_getUpdateRoleCallBack, successStatus(), role.login);
    if (ChannelSDK* sdk = this->sdk()) {
        sdk->SetUserInfoDataWithRoleId(role.roleId, role.roleName, role.roleLevel, role.serviceId, role.serviceName,
                                       "", [](long code) { base::logf("上报角色code:%ld", code); });
    }
}

void libVZJHLightChannel::vzjhChannel_superOrder(const VZJHChannelOrderInfo& order) {
    ChannelSDK* sdk = this->sdk();
    if (!sdk) return;
    // The outcome names the order it belongs to, so that it reaches the game with
    // that order's ids even when a later order came in meanwhile.
    base::Value status = successStatus();
    status["order_id"] = order.gameOrderSn;
    status["cpOrder"] = base::Json::text(base::find(order.params, "game_order_sn")).value_or("");
    sdk->loadToPayVCWithroleid(
        order.roleId, order.payMoney, order.serviceId, order.goodName, order.goodName, order.gameOrderSn,
        [status, login = order.login](const std::string&, const std::string&) {
            sharedInstance().report(&VZJHLightChannelDelegate::vzjhChannel_getPaySuccessCallBack, status, login);
        },
        [status, login = order.login](const std::string&, long, const std::string&) {
            sharedInstance().report(&VZJHLightChannelDelegate::vzjhChannel_getPayFailCallBack, status, login);
        });
}

void libVZJHLightChannel::vzjhChannel_logout() {
    if (ChannelSDK* sdk = this->sdk()) sdk->LoginOut();
    if (auto delegate = this->delegate()) delegate->vzjhChannel_logOutCallBack("success");
}

bool libVZJHLightChannel::didFinishLaunching(const base::Value&) {
    if (ChannelSDK* sdk = this->sdk()) sdk->didFinishLaunching();
    return true;
}

bool libVZJHLightChannel::openURL(const std::string& url, const base::Value& options) {
    if (ChannelSDK* sdk = this->sdk()) sdk->openURL(url, options);
    return true;
}

bool libVZJHLightChannel::openURL(const std::string& url, const std::string& sourceApplication,
                                  const base::Value& annotation) {
    if (ChannelSDK* sdk = this->sdk()) sdk->openURL(url, sourceApplication, annotation);
    return true;
}

bool libVZJHLightChannel::handleOpenURL(const std::string& url) {
    if (ChannelSDK* sdk = this->sdk()) sdk->handleOpenURL(url);
    return true;
}

unsigned libVZJHLightChannel::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    ChannelSDK* sdk = this->sdk();
    if (!sdk) return ui::ApplicationDelegate::supportedInterfaceOrientationsForWindow(window);
    return sdk->supportedInterfaceOrientationsForWindow(window);
}

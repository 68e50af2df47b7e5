#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/AggregationCore.h"
#include "core/CoreCanEnter.h"
#include "core/CoreLogin.h"
#include "core/CoreLogout.h"
#include "core/CoreOrder.h"
#include "core/CoreRoleReport.h"
#include "core/CoreStartUp.h"
#include "core/CoreState.h"
#include "core/CoreStoreOpeners.h"
#include "core/VZJHLightChannelDelegate.h"
#include "props/core/VZPropsSDKDelegate.h"

// The aggregation core: the one object between the game shell and the publishing
// platform. Shared for the whole process; every operation runs on the main queue,
// and the replies of the aggregation server are handled on the URL loader's queue.
//
// It is the front of the core's roads, each in its own class over one shared state:
// start-up and the application events (CoreStartUp), the login (CoreLogin), the role
// report (CoreRoleReport), the order road (CoreOrder), the logout (CoreLogout) and
// the store openers (CoreStoreOpeners), and the can-enter check (CoreCanEnter), which
// no caller in the shell uses. It meets the props SDK through the PropsSDK seam and
// the panels around the roads through CorePeriphery, both installed by the app's
// entry.
class ZOVCoreEntity : public AggregationCore,
                      public VZJHLightChannelDelegate,
                      public VZPropsSDKDelegate,
                      public std::enable_shared_from_this<ZOVCoreEntity> {
public:
    using Guards = CoreState::Guards;

    static ZOVCoreEntity& sharedInstance();

    // The seams the app's entry installs (tests: fakes).
    void setPropsSDK(std::shared_ptr<PropsSDK> props) { state_->props = std::move(props); }
    void setPeriphery(std::shared_ptr<CorePeriphery> periphery) { state_->periphery = std::move(periphery); }

    // Makes listener the core's listener, and the core the channel adapter's and
    // the props SDK's delegate.
    void vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate> listener) override;
    // Starts a login unless one started less than 3 s ago.
    void vzjh_lightLoginStart() override { login_->start(); }
    // The same as vzjh_lightLoginStart; the game id is not used.
    void vzjh_lightLoginWithGameId(const std::string&) { login_->start(); }
    void vzjh_superRoleUpdate(const std::string& roleJson) override { roleReport_->vzjh_superRoleUpdate(roleJson); }
    void vzjh_superOrder(const std::string& orderJson) override { order_->vzjh_superOrder(orderJson); }
    void vzjh_logout() override { logout_->vzjh_logout(); }
    void vzjh_openGmShop() override { storeOpeners_->vzjh_openGmShop(); }
    void vzjh_openResourceStore() override { storeOpeners_->vzjh_openResourceStore(); }
    void vzjh_openSuperDiscount() override { storeOpeners_->vzjh_openSuperDiscount(); }
    // Whether the logged-in player may enter the server: the listener's
    // canEnterListenCallBack hears "1" or "0".
    void vzjh_canEnterGameWithServiceID(const std::string& serviceId, const std::string& serviceName) {
        canEnter_->vzjh_canEnterGameWithServiceID(serviceId, serviceName);
    }

    void initSDKByLogin(bool byLogin) { startUp_->initSDKByLogin(byLogin); }
    void vzjh_superLoginCallBackWithGame_id(const std::string& gameId, const std::string& token,
                                            const std::string& platformId, const std::string& uid,
                                            const std::string& channelCode, const std::string& url) {
        login_->exchange(gameId, token, platformId, uid, channelCode, url);
    }

    // The channel adapter's outcomes.
    void vzjhChannel_LightGetChannelLoginCallBack(const base::Value& result) override {
        login_->channelLoginSucceeded(result);
    }
    void vzjhChannel_getUpdateRoleCallBack(const base::Value& result) override {
        roleReport_->channelConfirmed(result);
    }
    void vzjhChannel_getPaySuccessCallBack(const base::Value& result) override { order_->paySucceeded(result); }
    void vzjhChannel_getPayFailCallBack(const base::Value& result) override { order_->payFailed(result); }
    void vzjhChannel_logOutCallBack(const std::string& message) override { logout_->channelLoggedOut(message); }
    void vzjhChannel_loginEnded() override { logout_->channelLoginEnded(); }

    // The props SDK's requests: an order takes the order road; a recharge request
    // reaches the listener as "openChargeView".
    void props_order(const std::string& orderJson) override { order_->vzjh_superOrder(orderJson); }
    void props_rechargeCallBack(const std::string& message) override;

    // Application events: start-up, then each event goes on to the channel adapter
    // and its answer is returned.
    bool didFinishLaunching(const base::Value& launchOptions) override {
        return startUp_->didFinishLaunching(launchOptions);
    }
    bool openURL(const std::string& url, const base::Value& options) override {
        return startUp_->openURL(url, options);
    }
    bool openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) override {
        return startUp_->openURL(url, sourceApplication, annotation);
    }
    bool handleOpenURL(const std::string& url) override { return startUp_->handleOpenURL(url); }
    void applicationWillResignActive() override { startUp_->applicationWillResignActive(); }
    void applicationDidEnterBackground() override { startUp_->applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { startUp_->applicationWillEnterForeground(); }
    void applicationDidBecomeActive() override { startUp_->applicationDidBecomeActive(); }
    void applicationWillTerminate() override { startUp_->applicationWillTerminate(); }
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window) override {
        return startUp_->supportedInterfaceOrientationsForWindow(window);
    }
    void didRegisterForRemoteNotifications(const std::string& deviceToken) override {
        startUp_->didRegisterForRemoteNotifications(deviceToken);
    }
    void didFailToRegisterForRemoteNotifications(const std::string& error) override {
        startUp_->didFailToRegisterForRemoteNotifications(error);
    }
    void didReceiveRemoteNotification(const base::Value& userInfo) override {
        startUp_->didReceiveRemoteNotification(userInfo);
    }

    std::shared_ptr<ZOVCoreEntityDelegate> listener() const override { return state_->listener.lock(); }
    const std::string& platform_id() const { return state_->platform_id; }
    const std::optional<std::string>& super_user_id() const { return state_->super_user_id; }
    const base::Value& loginResponse() const { return state_->loginResponse; }
    const Guards& guards() const { return state_->guards; }

private:
    ZOVCoreEntity() = default;

    std::shared_ptr<CoreState> state_ = std::make_shared<CoreState>();
    std::shared_ptr<CoreStartUp> startUp_ = std::make_shared<CoreStartUp>(state_);
    std::shared_ptr<CoreLogin> login_ = std::make_shared<CoreLogin>(state_);
    std::shared_ptr<CoreRoleReport> roleReport_ = std::make_shared<CoreRoleReport>(state_);
    std::shared_ptr<CoreOrder> order_ = std::make_shared<CoreOrder>(state_);
    std::shared_ptr<CoreLogout> logout_ = std::make_shared<CoreLogout>(state_);
    std::shared_ptr<CoreStoreOpeners> storeOpeners_ = std::make_shared<CoreStoreOpeners>(state_);
    std::shared_ptr<CoreCanEnter> canEnter_ = std::make_shared<CoreCanEnter>(state_);
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SVZJHTool.h"
#include "core/VZJHLightChannelDelegate.h"
#include "core/ZOVCoreEntityDelegate.h"
#include "platform/ui/ApplicationDelegate.h"
#include "props/core/VZPropsSDKDelegate.h"

// The aggregation core: the one object between the game shell and the publishing
// platform. Shared for the whole process; every operation runs on the main queue,
// and the replies of the aggregation server are handled on the URL loader's queue.
//
// At launch it takes the platform id from the channel adapter, sets up the props
// SDK, clears its guards, waits the configured time_delay_sp seconds, sends the
// start-up request "/init" (again at once after every transport failure) and
// starts the channel SDK. Every application event goes on to the channel adapter.
// A login from the page is guarded for 3 s, passes the consent step (the consent
// alert when the configuration's privacy is "1" and the player has not agreed yet),
// opens the channel login through the adapter and exchanges the channel's
// credentials at "/login/index" for the platform's user id and token, which reach
// the listener as the login result.
//
// FIXME: the role report, the order road, the page logout, the store openers, the
// can-enter check, the start-up notice, the sub-account chooser, the age-rating
// badge and the replacement images come with their own issues; until then those
// operations are recorded (calls()) and do nothing more.
class ZOVCoreEntity : public ui::ApplicationDelegate,
                      public VZJHLightChannelDelegate,
                      public VZPropsSDKDelegate,
                      public std::enable_shared_from_this<ZOVCoreEntity> {
public:
    // The re-entry guards: each is set when its operation is accepted and cleared
    // by a main-queue block after its delay (login 3 s, role report and order 1 s,
    // store openers 2 s).
    struct Guards {
        bool isLogin = false;
        bool isRoleReport = false;
        bool isPayData = false;
        bool isOpenGiftProps = false;
        bool isOpenHallProps = false;
        bool isOpenDiscountProps = false;
    };
    // One operation received from the shell or the application: its name and its
    // argument ("" when it has none).
    struct Call {
        std::string name;
        std::string argument;
    };

    static constexpr double kLoginGuardSeconds = 3;
    static constexpr size_t kMinimumTokenLength = 6;
    static constexpr char kServiceShowKey[] = "kVZJHServiceShow";
    static constexpr char kCopyDeviceCodeTitle[] = "复制设备码";
    static constexpr char kCancelTitle[] = "取消";
    // The explanatory text of the consent alert.
    static const char* const kConsentText;

    static ZOVCoreEntity& sharedInstance();
    // The login result's birthday for the moment time: the local calendar date 19
    // years, 2 months and 1 day earlier, as "yyyy-MM-dd" (the calendar year).
    static std::string birthday(double time);

    // Makes listener the core's listener, and the core the channel adapter's and
    // the props SDK's delegate.
    void vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate> listener);
    // Starts a login unless one started less than 3 s ago.
    void vzjh_lightLoginStart();
    // The same as vzjh_lightLoginStart; the game id is not used.
    void vzjh_lightLoginWithGameId(const std::string& gameId);
    void vzjh_superRoleUpdate(const std::string& roleJson);
    void vzjh_superOrder(const std::string& orderJson);
    void vzjh_logout();
    void vzjh_openGmShop();
    void vzjh_openResourceStore();
    void vzjh_openSuperDiscount();

    // Sends "/init". A "200" reply shows the start-up notice (byLogin false) or the
    // sub-account chooser (byLogin true, extend_status "1"); a transport failure
    // sends it again at once, without limit.
    void initSDKByLogin(bool byLogin);
    // Posts the login request (game_id, token, platform_id, uid, channel_code,
    // os_type "2") to url. A "200" reply with a token of at least 6 characters
    // reaches the listener as the login result; any other code shows the server's
    // message in an alert offering to copy the device code.
    void vzjh_superLoginCallBackWithGame_id(const std::string& gameId, const std::string& token,
                                            const std::string& platformId, const std::string& uid,
                                            const std::string& channelCode, const std::string& url);

    // The channel adapter's outcomes.
    void vzjhChannel_LightGetChannelLoginCallBack(const base::Value& result) override;
    void vzjhChannel_getUpdateRoleCallBack(const base::Value& result) override;
    void vzjhChannel_getPaySuccessCallBack(const base::Value& result) override;
    void vzjhChannel_getPayFailCallBack(const base::Value& result) override;
    // Forgets the login, tells the listener and logs the props SDK out.
    void vzjhChannel_logOutCallBack(const std::string& message) override;

    // The props SDK's requests: an order takes the order road; a recharge request
    // reaches the listener as "openChargeView".
    void props_order(const std::string& orderJson) override;
    void props_rechargeCallBack(const std::string& message) override;

    // Application events: start-up, then each event goes on to the channel adapter
    // and its answer is returned.
    bool didFinishLaunching(const base::Value& launchOptions) override;
    bool openURL(const std::string& url, const base::Value& options) override;
    bool openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) override;
    bool handleOpenURL(const std::string& url) override;
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window) override;
    void didRegisterForRemoteNotifications(const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const std::string& error) override;
    void didReceiveRemoteNotification(const base::Value& userInfo) override;

    // The registered listener, while it lives.
    std::shared_ptr<ZOVCoreEntityDelegate> listener() const { return listener_.lock(); }
    // The platform id given by the channel adapter at launch ("" before).
    const std::string& platform_id() const { return platform_id_; }
    // The platform user id of the last accepted login; none before and after logout.
    const std::optional<std::string>& super_user_id() const { return super_user_id_; }
    // The last "/login/index" reply, whatever its code (null before any).
    const base::Value& loginResponse() const { return loginResponse_; }
    const Guards& guards() const { return guards_; }

    // The operations received from the shell and the application, and the steps
    // that stand-ins took in their place, oldest first (the newest kCallLogSize),
    // and the newest one's name ("" when none).
    static constexpr size_t kCallLogSize = 64;
    const std::vector<Call>& calls() const { return calls_; }
    std::string lastCall() const { return calls_.empty() ? "" : calls_.back().name; }
    void clearCalls() { calls_.clear(); }
    // Back to the state before launch: no listener, login, guards or calls (tests).
    void reset();

private:
    ZOVCoreEntity() = default;
    void record(std::string name, std::string argument = "");
    // Clears the guards and waits the configured time_delay_sp seconds.
    void initBaseDatas();
    // The consent step: the channel login at once, or after the consent alert.
    void platformLogin();
    // Starts the channel login from a later turn of the main queue.
    void startChannelLogin();
    void showConsentAlert(const std::string& gameId);
    // A "200" reply: the login result to the listener; another code: the alert.
    void handleLoginReply(const std::optional<base::Value>& reply);
    void showLoginFailure(const std::string& message);
    // Stand-ins of the start-up notice and the sub-account chooser.
    void showInitNotice(const base::Value& reply);
    void openEnterView();

    std::weak_ptr<ZOVCoreEntityDelegate> listener_;
    std::string platform_id_;
    std::optional<std::string> super_user_id_;
    base::Value loginResponse_;
    Guards guards_;
    SVZJHTool tool_;
    std::vector<Call> calls_;
};

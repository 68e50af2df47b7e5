#pragma once

#include <memory>
#include <string>

#include "core/ChannelSDK.h"
#include "core/VZJHChannelOrderInfo.h"
#include "core/VZJHChannelRoleInfo.h"
#include "core/VZJHLightChannelDelegate.h"
#include "platform/ui/ApplicationDelegate.h"

// The channel adapter: the one place where the aggregation core meets the channel
// SDK, through the ChannelSDK seam that the app's entry installs (JVtaSDK behind
// JVtaSDKBinding; tests install a fake). It gives the core the platform id and the aggregation server's
// login and order addresses, turns the core's login, role, order and logout
// requests into channel SDK calls, and reports the outcomes to its delegate on the
// main queue after a hop through the global queue (the logout directly). The
// outcomes of a role or an order whose login has ended by then are dropped.
// Channel login failures are dropped, except -9, the account centre's logout,
// which reaches the delegate as a logout. Every end of the channel's login reaches
// the delegate at once, inside the end (vzjhChannel_loginEnded), so that the core's
// login ends with it in the same turn, whichever way it ended. One instance for
// the process; main queue only.
class libVZJHLightChannel : public ui::ApplicationDelegate {
public:
    static constexpr char kPlatformId[] = "256";
    // The channel SDK's login failure code for a logout in its account centre.
    static constexpr long kAccountCentreLogout = -9;

    static libVZJHLightChannel& sharedInstance();

    // Always "256".
    std::string platformId() const { return kPlatformId; }
    // The aggregation server's address followed by "/login/index" and "/order/index".
    std::string loginUrl() const;
    std::string orderUrl() const;

    // The channel SDK it hands the core's requests to, and whose login ends it
    // hands on to the delegate; none: requests are dropped.
    void setChannelSDK(std::shared_ptr<ChannelSDK> sdk);

    std::shared_ptr<VZJHLightChannelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VZJHLightChannelDelegate> delegate) { delegate_ = std::move(delegate); }
    // The same as setDelegate.
    void vzjhChannel_setStartLoginListener(std::weak_ptr<VZJHLightChannelDelegate> listener);

    // Opens the channel login window: a success reaches the delegate as
    // {channel_code, uid, token}; failure -9 as a logout; any other failure nothing.
    void vzjhChannel_lightLoginStart();
    // Confirms the role to the delegate at once and reports it to the channel SDK.
    void vzjhChannel_superRoleUpdate(const VZJHChannelRoleInfo& role);
    // Opens the channel pay centre; its success or failure (any code) reaches the
    // delegate with the order's ids, unless the order's login has ended.
    void vzjhChannel_superOrder(const VZJHChannelOrderInfo& order);
    // Ends the channel login and tells the delegate at once.
    void vzjhChannel_logout();

    // Application events: start-up, the open-address events (always accepted) and
    // the orientation query go to the channel SDK; the others change nothing.
    bool didFinishLaunching(const base::Value& launchOptions) override;
    bool openURL(const std::string& url, const base::Value& options) override;
    bool openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) override;
    bool handleOpenURL(const std::string& url) override;
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window) override;

private:
    libVZJHLightChannel() = default;
    // The installed channel SDK, or none (logged).
    ChannelSDK* sdk() const;
    // Hands result to the delegate's callback on the main queue after the global hop,
    // unless login has ended by then.
    void report(void (VZJHLightChannelDelegate::*callback)(const base::Value&), base::Value result,
                const CoreLoginMark& login) const;

    std::weak_ptr<VZJHLightChannelDelegate> delegate_;
    std::shared_ptr<ChannelSDK> sdk_;
};

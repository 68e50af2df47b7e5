#pragma once

#include <functional>
#include <string>

#include "platform/base/Value.h"

namespace ui {
class Window;
}

// What the aggregation core needs of the channel SDK: the operations its channel
// adapter calls and the blocks through which the SDK answers, always on the main
// queue. The core owns this seam: JVtaSDKBinding is the real side, the app may wire
// a stand-in, tests install a fake. Main queue only.
class ChannelSDK {
public:
    // Login time, user name, sign, real-name status.
    using LoginSuccess = std::function<void(const std::string& loginTime, const std::string& userName,
                                            const std::string& sign, const std::string& realNameStatus)>;
    using LoginFailure = std::function<void(long code, const std::string& message)>;
    using RoleBlock = std::function<void(long status)>;
    // Message and order amount.
    using PaySuccess = std::function<void(const std::string& message, const std::string& amount)>;
    // Message, code and order amount.
    using PayFailure = std::function<void(const std::string& message, long code, const std::string& amount)>;
    using LoginEnd = std::function<void()>;

    virtual ~ChannelSDK() = default;

    // What hears every end of the channel's login, whichever way it ends (the
    // game's logout, the account centre's logout before its -9, a login window
    // opened over a login): at once, inside the end, so that the core's login ends
    // in the same turn as the channel's.
    virtual void setLoginEndListener(LoginEnd listener) = 0;
    virtual void didFinishLaunching() = 0;
    // Opens the channel login window.
    virtual void loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) = 0;
    // Reports the player's role to the channel server; nothing while the channel
    // holds no login.
    virtual void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                           const std::string& roleLevel, const std::string& zoneId,
                                           const std::string& zoneName, const std::string& attach,
                                           RoleBlock block) = 0;
    // Opens the pay centre for one order; an order that comes while the channel
    // holds no login fails at once.
    virtual void loadToPayVCWithroleid(const std::string& roleid, const std::string& money,
                                       const std::string& serverid, const std::string& productName,
                                       const std::string& productDesc, const std::string& attach, PaySuccess success,
                                       PayFailure faild) = 0;
    virtual void LoginOut() = 0;
    virtual void handleOpenURL(const std::string& url) = 0;
    virtual void openURL(const std::string& url, const std::string& sourceApplication,
                         const base::Value& annotation) = 0;
    virtual void openURL(const std::string& url, const base::Value& options) = 0;
    virtual unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window) = 0;
};

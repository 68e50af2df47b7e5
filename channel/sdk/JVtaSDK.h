#pragma once

#include <functional>
#include <string>

#include "platform/base/Value.h"

namespace ui {
class Window;
}

// The channel SDK's one entry: class operations only, called on the main queue by
// the aggregation core's channel adapter. Each hands its call on to the part of the
// SDK that does the work and answers through the blocks passed in, always on the
// main queue; the codes reaching those blocks are integers (a code text that does
// not read as one becomes 0).
class JVtaSDK {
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

    // What hears every end of the channel login, whichever way it ends (the game's
    // logout, the account centre's logout before its -9, a login window opened over
    // a login): at once, inside the end, after the login's requests have ended and
    // before its screens close.
    static void setLoginEndListener(std::function<void()> listener);
    // The channel SDK's start-up: the update check (VEVuzInitUtil).
    static void didFinishLaunching();
    // Opens the channel login window; while an update is required, fails with -10
    // "SDK需要更新" and shows another update view instead.
    static void loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed);
    // Reports the player's role to the channel server; block receives 1 (accepted),
    // 0 (refused or failed, or no channel login is in place: the role is no
    // player's of this channel) or 2 (a required text was empty).
    static void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                          const std::string& roleLevel, const std::string& zoneId,
                                          const std::string& zoneName, const std::string& attach, RoleBlock block);
    // Opens the pay centre for one order (JVPayVC); an amount that is not a plain
    // decimal is refused with a toast, an order that comes while no channel login is
    // in place is refused.
    static void loadToPayVCWithroleid(const std::string& roleid, const std::string& money, const std::string& serverid,
                                      const std::string& productName, const std::string& productDesc,
                                      const std::string& attach, PaySuccess success, PayFailure faild);
    // Ends the channel login: every screen of the login closes (the pay centre, the
    // account centre, the login window) and the answers of its requests reach
    // nothing; tells the channel server and marks the stored login as ended, so
    // that the next login window does not log in by itself.
    static void LoginOut();
    // The three open-address events (JVReturnAddress); the sending application
    // decides whether a return address is believed, so handleOpenURL, which does
    // not know it, is believed for nothing.
    static void handleOpenURL(const std::string& url);
    static void openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation);
    static void openURL(const std::string& url, const base::Value& options);
    // The application's orientation mask, from the Info entry
    // UISupportedInterfaceOrientations: portrait and landscape entries give both
    // landscapes and portrait, portrait entries alone portrait, anything else
    // (no list included) both landscapes.
    static unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window);
};

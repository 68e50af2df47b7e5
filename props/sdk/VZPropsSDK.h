#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "props/core/PropsEntry.h"
#include "props/core/VZDetectParam.h"
#include "props/core/VZJHMenuItem.h"
#include "props/core/VZPropsSDKDelegate.h"
#include "sdkkit/LoginLife.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The props SDK's entry: one instance for the process, set up by the aggregation
// core at launch with the device identifier and the platform id, which the props
// client sends with every request; told of accepted roles, paid orders and logout;
// asked to open its three screens: the gift-pack screen (type "1"), the mall ("2")
// and the discount screen ("3"). Used on the main queue.
//
// Each role update sends the boot request of VZJHTool; the first after set-up or
// logout also arms the props timers and the pop-up scheduler, and when its boot is
// lost or refused the next role update arms them. A screen opens only for a role of
// the current login whose required fields are all present (after a logout nothing
// opens until the next role update), after the boot request has fetched the menus
// again; a type without menus shows the no-activity pop-up.
//
// Each misuse the crash guard catches becomes, once a role has been reported, a crash
// report uploaded by PropsCrashReports, also after a logout, with the last role.
class VZPropsSDK : public std::enable_shared_from_this<VZPropsSDK> {
public:
    // Posted by the screen containers as they show ({"isopen": "1"}) and close
    // ({"isopen": "0"}); by postOrderNotification() (no user info); by props_logout()
    // ({"islogout": "1"}). The first two are the screens' too (PropsEntry).
    static constexpr const char* kOpenPropsNotification = PropsEntry::kOpenPropsNotification;
    static constexpr const char* kPaySuccessNotification = PropsEntry::kPaySuccessNotification;
    static constexpr char kLogoutNotification[] = "VZPROPSLOGOUTNotification";
    // How long a public opener swallows repeated calls for its type.
    static constexpr double kOpenGuardSeconds = 2;
    static constexpr char kRechargeRequest[] = "openChargeView";

    static VZPropsSDK& sharedInstance();

    // Clears the opening and timer flags, keeps both texts for the requests of the
    // props client, installs its side of PropsEntry (PropsEntryBinding) for the
    // client and the screens, empties the pop-up queue and becomes the crash guard's
    // handler for the kinds of kGuardedMisuse; each catch is reported on the main
    // queue with the role of the last accepted role report.
    void props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId);
    std::shared_ptr<VZPropsSDKDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VZPropsSDKDelegate> delegate) { delegate_ = std::move(delegate); }

    // An accepted role report: kept as the role of the screens' requests and of the
    // crash reports, and booted.
    void props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role);
    // A paid order: posts kPaySuccessNotification, on which open screens reload.
    void postOrderNotification();
    // Cancels every countdown, closes the props screens, empties the pop-up queue
    // and posts kLogoutNotification, on which the scheduler takes its pop-up away
    // and forgets the login's menus; then whatever else the login shows closes
    // (closeAtLogout: a pop-up put on a window without its screen). The role goes
    // (the crash reports keep it); the set-up texts and the delegate stay.
    void props_logout();
    // close runs at the next logout, unless owner has gone by then.
    void closeAtLogout(std::weak_ptr<const void> owner, std::function<void()> close) {
        login_.closeAtEnd(std::move(owner), std::move(close));
    }
    // The gift-pack screen, the mall and the discount screen, on no particular menu;
    // a second call for the same type within kOpenGuardSeconds is dropped.
    void props_openPropsShop();
    void props_openResourceStore();
    void props_openSuperDiscount();
    // The pop-up scheduler's opener: the screen holding the menu (19 and 21 the gift
    // screen, 15 the mall, any other the discount screen), on that menu. No guard. A
    // screen that does not open reopens the scheduler (VZJHTool's isopen "0").
    // playerAsked: the player's tap on a pop-up asked for it, so a failed boot says
    // why, as for the public openers; a screen the queue opens by itself fails
    // quietly.
    void openMenuid(int menuId, bool playerAsked = false);

    // No value before the set-up.
    const std::optional<std::string>& devicesInfo() const { return devicesInfo_; }
    const std::optional<std::string>& platformId() const { return platformId_; }
    // The role of the last accepted role report of the current login; none before
    // the first and after a logout.
    const std::optional<VZJSuperRoleModel>& roleModel() const { return roleModel_; }
    // Whether the props timers run for the current login, or the boot that arms
    // them is on its way.
    bool isStartTimer() const { return isStartTimer_; }
    // How many logouts there have been: a reply to a request sent before a logout
    // reaches no block after it (PropsLogin, VZJHNetworkManager).
    unsigned logouts() const { return logouts_.load(); }

private:
    // Unrecognised messages, dictionaries, arrays and sets, the notification centre
    // and strings.
    static constexpr long kGuardedMisuse = 398;

    VZPropsSDK() = default;
    void registerWithCrashGuard();
    // The common opener: type "1", "2" or "3"; menuId 0 for none (a public opener).
    void getShowMenuDatasWithType(const std::string& type, int menuId, bool playerAsked);
    void openGuarded(const std::string& type);
    bool& openingFlag(const std::string& type);
    // Nothing opened: the type's flag clears; for the scheduler, its gate opens.
    void openFailed(const std::string& type, int menuId);
    void showContainer(const std::string& type, int menuId, const std::vector<VZJHMenuItem>& menus,
                       const VZJSuperRoleModel& role);
    void removeTimeKey();
    void removeVzSubviews();

    std::optional<std::string> devicesInfo_;
    std::optional<std::string> platformId_;
    std::weak_ptr<VZPropsSDKDelegate> delegate_;
    std::optional<VZJSuperRoleModel> roleModel_;
    std::optional<VZJSuperRoleModel> crashReportRole_;  // the last role reported; logout keeps it
    std::optional<VZDetectParam> detect_;
    bool isStartTimer_ = false;  // set as the login's first boot goes, cleared if it is lost or refused
    // Read by replies on the URL loader's queue as well.
    std::atomic<unsigned> logouts_ = 0;
    bool isOpenGiftProps_ = false;
    bool isOpenHallProps_ = false;
    bool isOpenDiscountProps_ = false;
    // What the current login shows outside the screens, closed at its logout.
    LoginLife login_;
};

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/VZJHBootIndex.h"
#include "props/core/VZJHMenuInfo.h"
#include "props/core/VZJHMenuItem.h"
#include "props/core/VZJHNetworkManager.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace base {
struct Notification;
}

// Boot, menu configuration and pop-up scheduling of the props SDK. The boot request
// "/report/boot" fetches the menu ids the game-service server enables for the role;
// they are merged with the local catalogue MenuInfo.plist (in VADUVIVO.bundle) into
// one ordered menu list per screen type ("1" gift packs, "2" mall, "3" discount)
// and the extra sub-menus of the daily-welfare menu (stored as "kextraMenuArray").
//
// Pop-ups wait in one queue kept in user defaults ("kPopViewMenu"): "1" the lucky
// gift, "15"/"18"/"19"/"20" a screen opened on that menu, "7" the level-reached
// offer, "2" the time-limited offer, "21-<theme>" a questionnaire invitation of
// theme "1", "2" or "3". The queue holds each entry once and nothing it could not
// show. popLogic() shows one entry at a time, only while no props screen or pop-up
// is open (isopen "0"), the player has not logged out (islogout "0") and no offer's
// request ("/boot/level", "/question/index") is still awaited; the reply to such a
// request shows its pop-up only if that all still holds. A logout takes the shown
// pop-up away, and a reply to a request sent before it changes nothing (the props
// client calls none of its blocks).
//
// The first reporting boot of a login arms the login timers: the lucky gift, the
// time-limited offer and the online-time report every 60 s, whose reply can queue
// further pop-ups. Each login starts without menus. One shared instance; main queue
// only.
class VZJHTool {
public:
    using MenuDict = std::map<std::string, std::vector<VZJHMenuItem>>;
    using SuccessBlock = std::function<void(const MenuDict& menus)>;
    using FailureBlock = std::function<void(const std::optional<std::string>& message)>;
    using RefusedBlock = std::function<void()>;

    static constexpr char kPopViewMenu[] = "kPopViewMenu";
    static constexpr char kExtraMenuArray[] = "kextraMenuArray";
    static constexpr char kShowShopTime[] = "kShowShopTime";
    static constexpr double kOnlineReportInterval = 60;
    static constexpr char kLuckyGiftClaimed[] = "领取成功";

    // What the merge of one boot reply gives.
    struct MenuMerge {
        std::vector<std::string> ids;  // the enabled menu ids, in the server's order
        std::vector<VZJHMenuItem> gifts;
        std::vector<VZJHMenuItem> hall;
        std::vector<VZJHMenuItem> discount;
        std::vector<VZJHMenuItem> extra;
    };

    static VZJHTool& sharedInstance();

    // The catalogue's entries for the server's menus: each screen's list follows the
    // server's order (a menu listed twice contributes twice); the mall's menu 15 goes
    // to position 1 when menu 11 is enabled, else to the front (appended when the
    // list is still shorter); the first extra sub-menu comes in when menu 9 is
    // enabled; the questionnaire (21) brings in menu 9 when the server did not.
    static MenuMerge mergeMenus(const std::vector<VZJHMenu_list>& server, const VZJHMenuInfo& catalogue);
    // MenuInfo.plist of the props bundle; empty when it is missing.
    static VZJHMenuInfo catalogue();

    // GETs "/report/boot" for the role. An accepted reply updates the menu lists and
    // the extra menus, and then success gets them: a reply with menus replaces every
    // screen type's list (an empty one too), one without any keeps the lists, and a
    // logout empties them. isReport (a role update): the first reporting boot of a
    // login (isStartTimer false) arms the login timers and opens both gates; every
    // reporting boot checks the level ranges. A transport failure reaches failure; a
    // reply with another code reaches refused (when given) and changes nothing. An
    // answer after a logout reaches nothing (VZJHNetworkManager). loading: Shown when
    // a player waits for it.
    void bootIndexWithRoleInfo(const VZJSuperRoleModel& role, bool isStartTimer, bool isReport, SuccessBlock success,
                               FailureBlock failure, RefusedBlock refused = {},
                               VZJHNetworkManager::Loading loading = VZJHNetworkManager::Loading::ByPath);

    // The stored queue (texts only); empty when there is none.
    static std::vector<std::string> popQueue();
    static void storePopQueue(const std::vector<std::string>& queue);

    // Arms "luck_time", the online-report loop and, once a day per user, "shop_time".
    void startAllTimerWithModel(const VZJHBootIndex& boot, const VZJSuperRoleModel& role);
    // Counts "online_time_report" down, reports, and starts again, with the same role.
    void repeatOnlineTimeWithTime(double seconds, const VZJSuperRoleModel& role);
    // GETs "/report/online"; queues the pop-ups its reply asks for among the enabled
    // menus and runs the queue 1 s later.
    void bootOnlineWith(const VZJSuperRoleModel& role);
    // Shows the next queued entry when both gates are "0" and no offer is awaited.
    void popLogic();
    // GETs "/boot/level" and shows the level-reached offer when it has items.
    void bootLevelWith(const VZJSuperRoleModel& role);
    // The invitation of theme "1" or "2" (after "/question/index") or "3".
    void questionIndexWith(const VZJSuperRoleModel& role, const std::string& themeId);
    void showLuckyGiftView();
    // POSTs the claim "/boot/luck"; the queue runs 1 s after any reply. A refusal
    // shows its msg, a transport failure the client's error text.
    void luckyGiftBtnClick();
    // Closes the props screens of the current orientation.
    static void removePropsView();
    // POSTs one crash report form to "/crash/index" (no loading overlay). The reply
    // is read for its code only; a refusal or a transport failure is dropped.
    static void vzjh_crashIndexWithDic(const base::Value& form);

    const MenuDict& mDict() const { return mDict_; }
    const std::vector<std::string>& kmemuArray() const { return kmemuArray_; }
    const std::optional<VZJSuperRoleModel>& roleinfo() const { return roleinfo_; }
    const std::optional<std::string>& isopen() const { return isopen_; }
    const std::optional<std::string>& islogout() const { return islogout_; }
    void setIsopen(std::string value) { isopen_ = std::move(value); }

private:
    VZJHTool() = default;
    void acceptBoot(const base::Value& reply, const VZJSuperRoleModel& role, bool isStartTimer, bool isReport,
                    const SuccessBlock& success);
    void observeScreensAndLogout();
    // The logout: the shown pop-up goes, no offer is awaited any more, and the
    // menus of the login are forgotten.
    void loggedOut(const base::Notification& note);
    // Whether a pop-up may show now: both gates are "0".
    bool gatesOpen() const;
    // Closes the gate and shows popUp, which a logout takes away.
    template <class PopUp>
    void showPopUp(const std::shared_ptr<PopUp>& popUp);
    void checkLevel(const VZJHBootIndex& boot, const VZJSuperRoleModel& role, const std::vector<std::string>& ids);
    // Appends entry to the stored queue unless it holds it already.
    static void enqueue(const std::string& entry);
    void queueOnlineItems(const base::Value& items);
    // isopen := "0" and the queue again 1 s later: the close of every scheduled pop-up.
    void popUpClosed();
    void popLogicLater();
    // Closes the props screens, then opens the screen holding the menu; playerAsked:
    // a pop-up's forward button asked for it.
    static void openScreenOnMenu(int menuId, bool playerAsked);

    MenuDict mDict_;
    std::vector<std::string> kmemuArray_;
    std::optional<VZJSuperRoleModel> roleinfo_;
    std::optional<std::string> isopen_;
    std::optional<std::string> islogout_;
    bool observing_ = false;
    bool awaitingOffer_ = false;  // a level or invitation reply is awaited
    std::function<void()> closeShown_;  // takes the pop-up shown last away
};

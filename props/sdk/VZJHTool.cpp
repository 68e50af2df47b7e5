/*
 * Asks the server which menus a role may see, merges them with the bundled catalogue and decides
 * when queued pop-ups appear. A boot reply goes through acceptBoot, which fills the menu lists,
 * arms the login timers and may queue the level offer. Timers and online reports add texts to a
 * queue in user defaults, and popLogic serves one entry per run. The runs are held back by
 * isopen_, islogout_ and awaitingOffer_, and a pop-up's close leads to the next run. A reporting
 * boot with isStartTimer false has to come first, because both gates start unset, which counts as
 * shut.
 */
#include "props/sdk/VZJHTool.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/base/Bundle.h"
#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Plist.h"
#include "platform/base/Registry.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHDataFormat.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHPopItem.h"
#include "props/core/VZJHQuestionGiftModel.h"
#include "props/core/VZJHTimeLevelModel.h"
#include "props/core/ZYRSafe.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/sdk/VZPropsSDK.h"

namespace {

// Seconds between a close or a reply and the next run of the queue.
constexpr double kPopLogicDelay = 1;
// queueEntryOf writes this prefix and popLogic strips it again. Entries outlive the process in
// user defaults, so a changed prefix would leave stored ones unrecognised.
constexpr char kQuestionPrefix[] = "21-";

// The queue entry of an online-report item: its menu id, or for an invitation
// "21-" and its theme; none for what the scheduler could not show (any other menu,
// an invitation without a theme it knows), which would only lie in the queue.
std::optional<std::string> queueEntryOf(const VZJHPopItem& item) {
    const std::string menuId = item.menu_id.value_or("");
    if (menuId == "21") {
        const std::string theme = item.theme_id.value_or("");
        // Menu "21" with theme "2" becomes "21-2", so invitations of different themes can wait
        // side by side.
        if (theme == "1" || theme == "2" || theme == "3") return kQuestionPrefix + theme;
        return std::nullopt;
    }
    // These ids mirror the branches of popLogic. An id added here without a branch there would
    // stay in the stored queue and not be shown.
    for (const char* shown : {"1", "2", "7", "15", "18", "19", "20"}) {
        if (menuId == shown) return menuId;
    }
    return std::nullopt;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Leaves the key out when the value is missing, instead of sending an empty text.
void put(base::Value& params, const char* key, const std::optional<std::string>& value) {
    if (value) params[key] = *value;
}

// The text a missing field contributes to a signature or a day key. put() omits the same field
// from the parameters, so the two treat a gap differently.
std::string textOf(const std::optional<std::string>& field) { return field.value_or("(null)"); }

// The catalogue entries whose field (menu_id, or id for the extra sub-menus) is the
// menu id.
void appendMatching(std::vector<VZJHMenuItem>& into, const std::vector<VZJHMenuItem>& from, const std::string& menuId,
                    bool byId = false) {
    // Matches are added in catalogue order, and one menu id may bring in several entries or none.
    for (const VZJHMenuItem& item : from) {
        if ((byId ? item.ID : item.menu_id) == menuId) into.push_back(item);
    }
}

// Inserts at position, or appends when the list is still shorter.
void insertAt(std::vector<VZJHMenuItem>& into, size_t position, const VZJHMenuItem& item) {
    // The clamp keeps the iterator in range: position 1 in an empty list becomes 0, which is the
    // end.
    into.insert(into.begin() + static_cast<std::ptrdiff_t>(std::min(position, into.size())), item);
}

}  // namespace

VZJHTool& VZJHTool::sharedInstance() {
    // The constructor is private, so the object is made with new inside this member;
    // std::make_shared could not reach it.
    return base::Registry::instance<VZJHTool>([] { return std::shared_ptr<VZJHTool>(new VZJHTool()); });
}

VZJHTool::MenuMerge VZJHTool::mergeMenus(const std::vector<VZJHMenu_list>& server, const VZJHMenuInfo& catalogue) {
    MenuMerge merge;
    // A menu without an id keeps its place as "(null)", so ids has as many elements as the
    // server's list.
    for (const VZJHMenu_list& entry : server) merge.ids.push_back(entry.menu_id.value_or("(null)"));
    // Worked out before the merge loop, because menu 11 may come after 15 in the server's order.
    const bool has11 = contains(merge.ids, "11");

    for (const std::string& id : merge.ids) {
        appendMatching(merge.discount, catalogue.discountInfo, id);
        appendMatching(merge.gifts, catalogue.menuGiftInfo, id);
        // Menu 15 is placed rather than appended. With one hall entry per menu, ids 11, 3, 15 give
        // the hall 11, 15, 3, while ids 3, 15 give 15, 3.
        if (id == "15") {
            for (const VZJHMenuItem& item : catalogue.menuHallInfo) {
                if (item.menu_id == id) insertAt(merge.hall, has11 ? 1 : 0, item);
            }
        } else {
            appendMatching(merge.hall, catalogue.menuHallInfo, id);
        }
    }

    // Taken from the merged gifts before the loop below can add menu 9 on behalf of 21. A menu 9
    // brought in that way therefore does not pull in the first extra sub-menu.
    const bool nine = std::any_of(merge.gifts.begin(), merge.gifts.end(),
                                  [](const VZJHMenuItem& item) { return item.menu_id == "9"; });
    if (nine && !catalogue.extraSubmenuInfo.empty()) merge.extra.push_back(catalogue.extraSubmenuInfo.front());
    for (const std::string& id : merge.ids) {
        // Extra sub-menus are matched by their own ID here, not by menu_id as the other lists are.
        appendMatching(merge.extra, catalogue.extraSubmenuInfo, id, true);
        if (id == "21" && !nine) appendMatching(merge.gifts, catalogue.menuGiftInfo, "9");
    }
    return merge;
}

VZJHMenuInfo VZJHTool::catalogue() {
    const auto bundle = base::Bundle::main().subBundle("VADUVIVO");
    // Each failed step ends in an empty catalogue, not an error. mergeMenus then still returns the
    // server's ids, but with empty lists.
    if (!bundle) return {};
    const auto path = bundle->pathForResource("MenuInfo", "plist");
    if (!path) return {};
    return VZJHMenuInfo::fromJson(base::Plist::read(*path).value_or(base::Value::object()));
}

void VZJHTool::bootIndexWithRoleInfo(const VZJSuperRoleModel& role, bool isStartTimer, bool isReport,
                                     SuccessBlock success, FailureBlock failure, RefusedBlock refused,
                                     VZJHNetworkManager::Loading loading) {
    // Stored before the request goes out, so the role is kept even if the boot fails or is
    // refused. Later pop-ups and the boot after an online report use it.
    roleinfo_ = role;
    base::Value params = base::Value::object();
    put(params, "super_user_id", role.super_user_id);
    params["game_id"] = VZJHDataFormat::VZJHGetGameID();
    // The parameter names do not follow the model's: role_id carries superrole_id, player_id
    // carries role_id and server_id carries service_id.
    put(params, "role_id", role.superrole_id);
    put(params, "server_id", role.service_id);
    put(params, "player_id", role.role_id);
    VZJHNetworkManager::getWithURL(
        PropsSignedRequest::url("/report/boot"), params,
        [role, isStartTimer, isReport, success = std::move(success),
         refused = std::move(refused)](const std::optional<base::Value>& reply) {
            // A missing reply becomes a null value, so it goes through the same acceptance check
            // as a real one.
            const base::Value object = reply.value_or(base::Value());
            if (!PropsSignedRequest::isAccepted(object)) {
                if (refused) refused();
                return;
            }
            sharedInstance().acceptBoot(object, role, isStartTimer, isReport, success);
        },
        [failure = std::move(failure)](const std::optional<std::string>& message) {
            if (failure) failure(message);
        },
        VZJHNetworkManager::Address::Plain, loading);
}

void VZJHTool::acceptBoot(const base::Value& reply, const VZJSuperRoleModel& role, bool isStartTimer, bool isReport,
                          const SuccessBlock& success) {
    const VZJHBootIndex boot = VZJHBootIndex::fromJson(ZYRSafe::zyr_safeDictionaryForKeyPath(reply, "data"));
    // The menus the server enables now replace the lists, a type it enables none of
    // included; a reply without any leaves them as they were.
    MenuMerge merge;
    if (!boot.menu_list.empty()) {
        // kmemuArray_ and mDict_ are replaced together. queueOnlineItems filters by the first and
        // startAllTimerWithModel looks for discounts in the second, so both have to describe the
        // same reply.
        merge = mergeMenus(boot.menu_list, catalogue());
        kmemuArray_ = merge.ids;
        mDict_["1"] = merge.gifts;
        mDict_["2"] = merge.hall;
        mDict_["3"] = merge.discount;
    }
    // From the first menus on a logout forgets them.
    observeScreensAndLogout();

    if (isReport) {
        if (!isStartTimer) {
            // Runs after the lists are filled, because the "2" countdown is armed only if mDict_
            // holds a discount entry. The gates open before checkLevel, whose popLogic call would
            // otherwise return at once.
            startAllTimerWithModel(boot, role);
            isopen_ = "0";
            islogout_ = "0";
        }
        // Receives this reply's ids, not kmemuArray_. A reply without menus therefore cannot queue
        // the level offer on the strength of an earlier list.
        checkLevel(boot, role, merge.ids);
    }

    base::Value extra = base::Value::array();
    for (const VZJHMenuItem& item : merge.extra) extra.push_back(item.toJson());
    base::UserDefaults& defaults = base::UserDefaults::standard();
    // The extra menus are stored before success runs, so a callback that reads them finds this
    // boot's result.
    defaults.setObject(kExtraMenuArray, std::move(extra));
    defaults.synchronize();
    if (success) success(mDict_);
}

void VZJHTool::observeScreensAndLogout() {
    // The observers copy a gate or forget what a login leaves, so one registration
    // for the instance does what a registration per login would. Like the instance,
    // they stay for the process.
    if (observing_) return;
    observing_ = true;
    base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
    center.addObserver(VZPropsSDK::kOpenPropsNotification, [](const base::Notification& note) {
        // Whoever posts the notification controls the gate: the text "0" opens it and any other
        // text shuts it.
        sharedInstance().isopen_ = base::describeKey(note.userInfo, "isopen");
    });
    center.addObserver(VZPropsSDK::kLogoutNotification,
                       [](const base::Notification& note) { sharedInstance().loggedOut(note); });
}

void VZJHTool::loggedOut(const base::Notification& note) {
    // The gate takes its new text before the pop-up is closed, so code run by that close already
    // sees it.
    islogout_ = base::describeKey(note.userInfo, "islogout");
    // A request sent before the logout calls none of its blocks and so could not reset this flag.
    // Left true, it would stop popLogic in the next login.
    awaitingOffer_ = false;
    // The exchange empties the member before the call, so a closer set while the old pop-up goes
    // away is not overwritten.
    if (auto close = std::exchange(closeShown_, nullptr)) close();
    // The next login starts without the menus of this one's account.
    mDict_.clear();
    kmemuArray_.clear();
    base::UserDefaults& defaults = base::UserDefaults::standard();
    defaults.setObject(kExtraMenuArray, base::Value::array());
    defaults.synchronize();
}

// An unset optional does not equal "0", so nothing shows before both values have been assigned.
bool VZJHTool::gatesOpen() const { return isopen_ == "0" && islogout_ == "0"; }

// The gate closes before show(), so a run started meanwhile shows nothing on top. The closer holds
// a weak pointer: it does not keep a closed pop-up alive, and does nothing once the pop-up is
// gone.
template <class PopUp>
void VZJHTool::showPopUp(const std::shared_ptr<PopUp>& popUp) {
    isopen_ = "1";
    closeShown_ = [weak = std::weak_ptr<PopUp>(popUp)] {
        if (auto shown = weak.lock()) shown->dissmiss();
    };
    popUp->show();
}

void VZJHTool::checkLevel(const VZJHBootIndex& boot, const VZJSuperRoleModel& role,
                          const std::vector<std::string>& ids) {
    if (boot.level_list.empty() || !contains(ids, "7")) return;
    const int64_t level = base::integerValue(role.role_level.value_or(""));
    bool hit = false;
    for (const std::string& range : boot.level_list) {
        const size_t comma = range.find(',');
        // A range needs exactly one comma: "10" and "1,2,3" are skipped. Both bounds count, so
        // "10,20" is hit by levels 10, 15 and 20.
        if (comma == std::string::npos || range.find(',', comma + 1) != std::string::npos) continue;
        const int64_t low = base::integerValue(range.substr(0, comma));
        const int64_t high = base::integerValue(range.substr(comma + 1));
        if (low <= level && level <= high) hit = true;
    }
    if (!hit) return;
    // Queued first and then run at once. The run may still pick another entry, since "1" and the
    // screen menus come before "7".
    enqueue("7");
    popLogic();
}

void VZJHTool::enqueue(const std::string& entry) {
    std::vector<std::string> queue = popQueue();
    // The check keeps entries unique when a countdown or a level check fires again while its entry
    // still waits.
    if (contains(queue, entry)) return;
    queue.push_back(entry);
    storePopQueue(queue);
}

std::vector<std::string> VZJHTool::popQueue() {
    std::vector<std::string> queue;
    const auto stored = base::UserDefaults::standard().object(kPopViewMenu);
    if (!stored || !stored->is_array()) return queue;
    for (const base::Value& entry : *stored) {
        // Stored elements that are not texts are skipped, and the next storePopQueue drops them
        // for good.
        if (entry.is_string()) queue.push_back(entry.get<std::string>());
    }
    return queue;
}

void VZJHTool::storePopQueue(const std::vector<std::string>& queue) {
    base::Value array = base::Value::array();
    for (const std::string& entry : queue) array.push_back(entry);
    base::UserDefaults& defaults = base::UserDefaults::standard();
    defaults.setObject(kPopViewMenu, std::move(array));
    defaults.synchronize();
}

void VZJHTool::startAllTimerWithModel(const VZJHBootIndex& boot, const VZJSuperRoleModel& role) {
    std::vector<std::string> ids;
    int64_t luck = 0;
    int64_t shop = 0;
    for (const VZJHMenu_list& entry : boot.menu_list) {
        const std::string id = entry.menu_id.value_or("(null)");
        ids.push_back(id);
        // If a menu is listed twice, the later entry's first_times wins.
        if (id == "1") luck = entry.first_times;
        if (id == "2") shop = entry.first_times;
    }
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    // The pointer is kept until the countdown ends, so entry must be a string literal or live as
    // long; a temporary's c_str() would dangle.
    const auto queueAndRun = [](const char* entry) {
        return [entry](const std::string&) {
            enqueue(entry);
            sharedInstance().popLogic();
        };
    };
    // A first_times of 0 or less arms nothing, even when the menu is enabled.
    if (contains(ids, "1") && luck > 0) {
        countdown.time(static_cast<double>(luck), nullptr, queueAndRun("1"), VZJHCountdown::kLuckTime);
    }
    // Armed whatever menus the reply enables.
    repeatOnlineTimeWithTime(kOnlineReportInterval, role);

    const base::CivilDate today = base::localDate(base::Dispatch::now());
    // Numbers are joined without padding: user "42" on 5 March 2024 gives "20243542". If
    // kShowShopTime already holds that text, the offer is not armed.
    const std::string dayKey =
        base::format("%ld%ld%ld%@", static_cast<long>(today.year), static_cast<long>(today.month),
                     static_cast<long>(today.day), textOf(role.super_user_id).c_str());
    const auto it = mDict_.find("3");
    const bool hasDiscount = it != mDict_.end() && !it->second.empty();
    if (base::UserDefaults::standard().string(kShowShopTime) != dayKey && contains(ids, "2") && shop > 0 &&
        hasDiscount) {
        countdown.time(static_cast<double>(shop), nullptr, queueAndRun("2"), VZJHCountdown::kShopTime);
    }
}

void VZJHTool::repeatOnlineTimeWithTime(double seconds, const VZJSuperRoleModel& role) {
    // When the countdown ends, the report goes out and the next countdown starts without waiting
    // for the reply, so a failed report does not break the loop.
    VZJHCountdown::shareInstance().time(
        seconds, nullptr,
        [seconds, role](const std::string&) {
            VZJHTool& tool = sharedInstance();
            tool.bootOnlineWith(role);
            tool.repeatOnlineTimeWithTime(seconds, role);
        },
        VZJHCountdown::kOnlineTimeReport);
}

void VZJHTool::bootOnlineWith(const VZJSuperRoleModel& role) {
    const std::string gameId = VZJHDataFormat::VZJHGetGameID();
    base::Value params = base::Value::object();
    put(params, "super_user_id", role.super_user_id);
    params["game_id"] = gameId;
    put(params, "role_id", role.superrole_id);
    put(params, "server_id", role.service_id);
    put(params, "player_level", role.role_level);
    // The signed values must keep this order. A missing id is signed as "(null)" although its
    // parameter is left out.
    PropsSignedRequest::addRandomAndSign(
        params, {gameId, textOf(role.superrole_id), textOf(role.service_id), textOf(role.super_user_id)});
    VZJHNetworkManager::getWithURL(
        PropsSignedRequest::url("/report/online"), params,
        [](const std::optional<base::Value>& reply) {
            const base::Value object = reply.value_or(base::Value());
            if (!PropsSignedRequest::isAccepted(object)) return;
            VZJHTool& tool = sharedInstance();
            const base::Value items = ZYRSafe::zyr_safeArrayForKeyPath(object, "data");
            if (!tool.roleinfo_) return;
            // Refreshes the menus before the items are filtered against them. With isReport false
            // this boot arms no timers and checks no levels. If it fails or is refused, the items
            // are dropped.
            tool.bootIndexWithRoleInfo(
                *tool.roleinfo_, false, false, [items](const MenuDict&) { sharedInstance().queueOnlineItems(items); },
                nullptr);
        },
        nullptr);
}

void VZJHTool::queueOnlineItems(const base::Value& items) {
    // With no enabled menus no item could pass the filter, so the stored queue stays untouched and
    // no run is scheduled.
    if (items.empty() || kmemuArray_.empty()) return;
    // The queue is read now: entries added while the boot ran (a countdown's end, a
    // closed pop-up) stay. One pass over the items, each looked up in sets.
    std::vector<std::string> queue = popQueue();
    std::unordered_set<std::string> queued(queue.begin(), queue.end());
    const std::unordered_set<std::string> enabled(kmemuArray_.begin(), kmemuArray_.end());
    for (const base::Value& entry : items) {
        const VZJHPopItem item = VZJHPopItem::fromJson(entry);
        // The enabled check uses the plain menu id "21", while the queue holds the themed form
        // such as "21-2"; that is why the entry is built afterwards.
        if (item.is_status != 1 || !item.menu_id || !enabled.count(*item.menu_id)) continue;
        const std::optional<std::string> queueEntry = queueEntryOf(item);
        // insert() reports whether the text was new, which covers both the stored queue and
        // repeats within the reply. A queue of "7" with accepted items 7, 15, 15 becomes "7",
        // "15".
        if (queueEntry && queued.insert(*queueEntry).second) queue.push_back(*queueEntry);
    }
    storePopQueue(queue);
    popLogicLater();
}

void VZJHTool::popLogicLater() {
    // The state is checked when the delay ends, not now, so several pending runs do no harm: a run
    // that finds a gate shut returns.
    base::Dispatch::main().after(kPopLogicDelay, [] { sharedInstance().popLogic(); });
}

void VZJHTool::popUpClosed() {
    isopen_ = "0";
    popLogicLater();
}

void VZJHTool::popLogic() {
    std::vector<std::string> queue = popQueue();
    // The entries stay stored when a run is held back, ready for the next trigger.
    if (queue.empty() || !gatesOpen() || awaitingOffer_) return;
    // Writes the shortened queue back before anything is shown, so the entry does not come up
    // again if the process ends meanwhile.
    const auto removeAll = [&queue](const std::string& entry) {
        queue.erase(std::remove(queue.begin(), queue.end(), entry), queue.end());
        storePopQueue(queue);
    };
    // Priority comes from the order of these branches, not from the time of queueing: with "2",
    // "18" and "1" waiting, "1" is served first, then "18".
    if (contains(queue, "1")) {
        removeAll("1");
        showLuckyGiftView();
        return;
    }
    for (const char* screen : {"20", "15", "19", "18"}) {
        if (!contains(queue, screen)) continue;
        removeAll(screen);
        // The screen shows only after its boot request: the gate closes now, so that
        // no other run shows something meanwhile. Its close, or its failing to
        // open, opens the gate again.
        isopen_ = "1";
        // The scheduler opens this screen by itself, hence playerAsked false; the forward buttons
        // of the pop-ups pass true.
        openScreenOnMenu(base::intValue(screen), false);
        return;
    }
    if (contains(queue, "7")) {
        // The entry stays queued while the request runs, so a reply that finds a gate shut does
        // not lose the offer.
        if (roleinfo_) bootLevelWith(*roleinfo_);
        return;
    }
    if (contains(queue, "2")) {
        auto popUp = std::make_shared<VZJHLimitTimePopView>();
        // The forward button closes the open props screens and opens menu 2.
        popUp->setViewBlock([] { openScreenOnMenu(2, true); });
        popUp->setCloseBlock([] { sharedInstance().popUpClosed(); });
        showPopUp(popUp);
        return;
    }
    // Among invitations, the one queued first is served. "21-3" is passed on as theme "3".
    for (const std::string& entry : queue) {
        if (entry.rfind(kQuestionPrefix, 0) != 0) continue;
        if (roleinfo_) questionIndexWith(*roleinfo_, entry.substr(std::char_traits<char>::length(kQuestionPrefix)));
        return;
    }
}

void VZJHTool::openScreenOnMenu(int menuId, bool playerAsked) {
    // Existing screens go first, so the new one does not open over another of the same
    // orientation.
    removePropsView();
    VZPropsSDK::sharedInstance().openMenuid(menuId, playerAsked);
}

void VZJHTool::bootLevelWith(const VZJSuperRoleModel& role) {
    const std::string gameId = VZJHDataFormat::VZJHGetGameID();
    base::Value params = base::Value::object();
    params["game_id"] = gameId;
    put(params, "role_id", role.superrole_id);
    put(params, "server_id", role.service_id);
    put(params, "platform_id", role.platform_id);
    put(params, "level", role.role_level);
    // The order of the signed values is part of the signature, and it differs from the online
    // report's: platform_id and role_level close the list.
    PropsSignedRequest::addRandomAndSign(params, {gameId, textOf(role.superrole_id), textOf(role.service_id),
                                                  textOf(role.platform_id), textOf(role.role_level)});
    // Set before the request is sent, so a callback that came at once could still clear it.
    awaitingOffer_ = true;
    VZJHNetworkManager::getWithURL(
        PropsSignedRequest::url("/boot/level"), params,
        [](const std::optional<base::Value>& reply) {
            VZJHTool& tool = sharedInstance();
            // Cleared before the checks below, so a refused or empty reply does not block later
            // runs.
            tool.awaitingOffer_ = false;
            const base::Value object = reply.value_or(base::Value());
            if (!PropsSignedRequest::isAccepted(object)) return;
            const VZJHTimeLevelModel model =
                VZJHTimeLevelModel::fromJson(ZYRSafe::zyr_safeDictionaryForKeyPath(object, "data"));
            // While a screen is open the offer waits in the queue for the next run.
            if (model.items.empty() || !tool.gatesOpen()) return;
            auto popUp = std::make_shared<VZJHLimitBuyPopView>();
            popUp->binData(model.items);
            popUp->setCloseBlock([] { sharedInstance().popUpClosed(); });
            popUp->setPopBlock([] { openScreenOnMenu(7, true); });
            tool.showPopUp(popUp);
        },
        [](const std::optional<std::string>&) { sharedInstance().awaitingOffer_ = false; });
}

void VZJHTool::questionIndexWith(const VZJSuperRoleModel& role, const std::string& themeId) {
    // gift: the invitation reply's data for themes "1" and "2", none for theme "3".
    const auto showInvitation = [](const std::optional<VZJHQuestionGiftModel>& gift) {
        auto popUp = std::make_shared<VZJHQuestionPopView>();
        if (gift) {
            popUp->binData(*gift);
        } else {
            popUp->binData3();
        }
        popUp->setCloseBlock([] { sharedInstance().popUpClosed(); });
        popUp->setPopBlock([] { openScreenOnMenu(21, true); });
        sharedInstance().showPopUp(popUp);
    };
    // Theme "3" needs no server data and shows at once. The gates are not checked again here, so a
    // caller other than popLogic has to check them first.
    if (themeId == "3") {
        showInvitation(std::nullopt);
        return;
    }
    if (themeId != "1" && themeId != "2") return;
    base::Value params = base::Value::object();
    put(params, "super_user_id", role.super_user_id);
    params["game_id"] = VZJHDataFormat::VZJHGetGameID();
    put(params, "role_id", role.superrole_id);
    put(params, "player_id", role.role_id);
    put(params, "server_id", role.service_id);
    params["theme_id"] = themeId;
    awaitingOffer_ = true;
    VZJHNetworkManager::getWithURL(
        PropsSignedRequest::url("/question/index"), params,
        [showInvitation](const std::optional<base::Value>& reply) {
            VZJHTool& tool = sharedInstance();
            tool.awaitingOffer_ = false;
            const base::Value object = reply.value_or(base::Value());
            // A screen may have opened or a logout happened since the request was sent, so the
            // gates are checked once more.
            if (!PropsSignedRequest::isAccepted(object) || !tool.gatesOpen()) return;
            const base::Value* data = base::find(object, "data");
            // An accepted reply whose data is not an object shows nothing and leaves the gate as
            // it was.
            if (data && data->is_object()) showInvitation(VZJHQuestionGiftModel::fromJson(*data));
        },
        [](const std::optional<std::string>&) { sharedInstance().awaitingOffer_ = false; });
}

void VZJHTool::showLuckyGiftView() {
    // Stops a countdown still running, which would otherwise queue "1" again for a gift already on
    // screen.
    VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kLuckTime);
    if (auto window = PropsMainWindow::window()) {
        // Older gift views go before showPopUp shuts the gate. In the reverse order, a close block
        // of theirs that sets isopen_ to "0" would open it under the new view.
        for (const auto& old : window->subviewsOfType<VZJHLuckyGiftView>()) old->dissmiss();
    }
    auto gift = std::make_shared<VZJHLuckyGiftView>();
    gift->setCloseBlock([] {
        VZJHTool& tool = sharedInstance();
        // Closing the view is what sends the claim. This block opens the gate but starts no run;
        // the claim's reply handlers do that a second later.
        tool.luckyGiftBtnClick();
        tool.isopen_ = "0";
    });
    showPopUp(gift);
}

void VZJHTool::luckyGiftBtnClick() {
    // Without a role there is nothing to claim for, and the caller's gate change still takes
    // effect.
    if (!roleinfo_) return;
    PropsSignedRequest::send(
        "/boot/luck", PropsSignedRequest::longForm(*roleinfo_, "1", "1", "1"),
        [](const base::Value&) {
            propsMessageOverlay().showError(kLuckyGiftClaimed);
            sharedInstance().popLogicLater();
        },
        [](const base::Value& reply) {
            PropsSignedRequest::showMessage(reply);
            sharedInstance().popLogicLater();
        },
        PropsSignedRequest::showFailure);
}

void VZJHTool::vzjh_crashIndexWithDic(const base::Value& form) {
    VZJHNetworkManager::PostWithURL(PropsSignedRequest::url("/crash/index"), form, [](const std::optional<base::Value>&) {},
                                    [](const std::optional<std::string>&) {});
}

void VZJHTool::removePropsView() {
    const bool landscape = PropsMainWindow::isLandscape();
    for (const auto& container : PropsScreenContainer::openContainers()) {
        // Screens of the other orientation stay open.
        if (container->isLandscape() == landscape) container->dissmiss();
    }
}

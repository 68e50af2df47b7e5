#include "props/sdk/VZPropsSDK.h"

#include "platform/base/CrashGuard.h"
#include "platform/base/Dispatch.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Registry.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/VZJHNoSetPopView.h"
#include "props/games/GamePages.h"
#include "props/gifts/PropsGiftPages.h"
#include "props/mall/MallPages.h"
#include "props/privilege/PropsPrivilegePages.h"
#include "props/rewards/RewardPages.h"
#include "props/screens/PropsPageRegistry.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/PropsTierCells.h"
#include "props/sdk/PropsCrashReports.h"
#include "props/sdk/PropsEntryBinding.h"
#include "props/sdk/VZJHTool.h"

namespace {

constexpr double kPopLogicDelay = 1;

// Whether the stored extra menus hold the day-welfare sub-menu "211".
bool hasDayWelfare() {
    const auto extra = base::UserDefaults::standard().object(VZJHTool::kExtraMenuArray);
    if (!extra || !extra->is_array()) return false;
    for (const base::Value& entry : *extra) {
        if (base::describeKey(entry, "id") == "211") return true;
    }
    return false;
}

}  // namespace

VZPropsSDK& VZPropsSDK::sharedInstance() {
    return base::Registry::instance<VZPropsSDK>([] {
        registerMallPages(PropsPageRegistry::standard());
        PropsGiftPages::registerPages(PropsPageRegistry::standard());
        RewardPages::registerPages(PropsPageRegistry::standard(), PropsTierCells::standard());
        PropsPrivilegePages::registerPages(PropsPageRegistry::standard(), PropsTierCells::standard());
        registerGamePages(PropsPageRegistry::standard());
        return std::shared_ptr<VZPropsSDK>(new VZPropsSDK());
    });
}

void VZPropsSDK::props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId) {
    isStartTimer_ = false;
    isOpenGiftProps_ = false;
    isOpenHallProps_ = false;
    isOpenDiscountProps_ = false;
    devicesInfo_ = devicesInfo;
    platformId_ = platformId;
    PropsEntry::install(std::make_shared<PropsEntryBinding>());
    VZJHTool::storePopQueue({});
    registerWithCrashGuard();
}

void VZPropsSDK::registerWithCrashGuard() {
    base::CrashGuard& guard = base::CrashGuard::shared();
    // Catches may come on any thread; the role is read and the report made on the
    // main queue. Before the first role report there is nothing to report with.
    guard.registerHandler([weak = weak_from_this()](const std::string& message, long kind, const base::Value&) {
        base::Dispatch::main().async([weak, message, kind] {
            auto self = weak.lock();
            if (self && self->crashReportRole_) PropsCrashReports::report(message, kind, *self->crashReportRole_);
        });
    });
    guard.setMask(kGuardedMisuse);
    guard.start();
}

void VZPropsSDK::props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) {
    roleModel_ = role;
    crashReportRole_ = role;
    // The first role of a login arms the login timers with its boot. A boot that is
    // lost or refused arms nothing, so the next role report of the login arms them
    // (an answer after a logout reaches no block: the next login arms its own).
    const bool arming = !isStartTimer_;
    isStartTimer_ = true;
    const auto unarmed = [weak = weak_from_this(), arming] {
        auto self = weak.lock();
        if (self && arming) self->isStartTimer_ = false;
    };
    VZJHTool::sharedInstance().bootIndexWithRoleInfo(
        role, !arming, true, nullptr, [unarmed](const std::optional<std::string>&) { unarmed(); }, unarmed);
}

void VZPropsSDK::postOrderNotification() { base::NotificationCenter::defaultCenter().post(kPaySuccessNotification); }

void VZPropsSDK::props_logout() {
    ++logouts_;
    isStartTimer_ = false;
    // Nothing opens for the account that left: its role went with it, and the
    // openers wait for the next role report. Crash reports go on with it.
    roleModel_.reset();
    removeTimeKey();
    removeVzSubviews();
    VZJHTool::storePopQueue({});
    base::NotificationCenter::defaultCenter().post(kLogoutNotification, base::Value{{"islogout", "1"}});
    login_.end();
}

void VZPropsSDK::removeTimeKey() {
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    std::vector<std::string> keys;
    for (const auto& [key, timer] : countdown.timerDictionary()) keys.push_back(key);
    for (const std::string& key : keys) countdown.cancelTimer(key);
}

void VZPropsSDK::removeVzSubviews() {
    for (const auto& container : PropsScreenContainer::openContainers()) container->dissmiss();
}

void VZPropsSDK::props_openPropsShop() { openGuarded("1"); }

void VZPropsSDK::props_openResourceStore() { openGuarded("2"); }

void VZPropsSDK::props_openSuperDiscount() { openGuarded("3"); }

bool& VZPropsSDK::openingFlag(const std::string& type) {
    if (type == "1") return isOpenGiftProps_;
    if (type == "2") return isOpenHallProps_;
    return isOpenDiscountProps_;
}

void VZPropsSDK::openGuarded(const std::string& type) {
    bool& flag = openingFlag(type);
    if (flag) return;
    flag = true;
    getShowMenuDatasWithType(type, 0, true);
    base::Dispatch::main().after(kOpenGuardSeconds, [weak = weak_from_this(), type] {
        if (auto self = weak.lock()) self->openingFlag(type) = false;
    });
}

void VZPropsSDK::openMenuid(int menuId, bool playerAsked) {
    const std::string type = (menuId == 19 || menuId == 21) ? "1" : menuId == 15 ? "2" : "3";
    getShowMenuDatasWithType(type, menuId, playerAsked);
}

void VZPropsSDK::openFailed(const std::string& type, int menuId) {
    openingFlag(type) = false;
    if (menuId == 0) return;
    // The scheduler's pop-up that asked for this screen is gone and no screen will
    // post its close: open the gate again, as a close would.
    VZJHTool::sharedInstance().setIsopen("0");
    base::Dispatch::main().after(kPopLogicDelay, [] { VZJHTool::sharedInstance().popLogic(); });
}

void VZPropsSDK::getShowMenuDatasWithType(const std::string& type, int menuId, bool playerAsked) {
    if (!detect_) detect_.emplace();
    // Before any role report, and after a logout until the next, the check reads an
    // empty role, so the player sees the text of its first required field, as for a
    // role that lacks it.
    if (detect_->vz_detectContainsEmptyString(roleModel_.value_or(VZJSuperRoleModel())) || !roleModel_) {
        openFailed(type, menuId);
        return;
    }
    const VZJSuperRoleModel role = *roleModel_;
    auto weak = weak_from_this();
    // The player waits for the screen: the client shows its loading overlay over the
    // boot, which it takes down whatever comes, a logout included.
    VZJHTool::sharedInstance().bootIndexWithRoleInfo(
        role, false, false,
        [weak, type, menuId, role](const VZJHTool::MenuDict& menus) {
            auto self = weak.lock();
            if (!self) return;
            const auto it = menus.find(type);
            if (it == menus.end() || it->second.empty()) {
                if (auto window = PropsMainWindow::window()) {
                    for (const auto& old : window->subviewsOfType<VZJHNoSetPopView>()) old->dissmiss();
                }
                std::make_shared<VZJHNoSetPopView>()->show();
                if (menuId != 0) self->openFailed(type, menuId);
                return;
            }
            self->showContainer(type, menuId, it->second, role);
        },
        [weak, type, menuId, playerAsked](const std::optional<std::string>& message) {
            if (playerAsked) PropsSignedRequest::showFailure(message);
            if (auto self = weak.lock()) self->openFailed(type, menuId);
        },
        [weak, type, menuId, playerAsked] {
            if (playerAsked) PropsSignedRequest::showFailure(std::string(PropsSignedRequest::kServerError));
            // The public opener's flag clears with its timer.
            if (menuId == 0) return;
            if (auto self = weak.lock()) self->openFailed(type, menuId);
        },
        VZJHNetworkManager::Loading::Shown);
}

void VZPropsSDK::showContainer(const std::string& type, int menuId, const std::vector<VZJHMenuItem>& menus,
                               const VZJSuperRoleModel& role) {
    size_t index = 0;
    if (menuId != 0) {
        for (size_t i = 0; i < menus.size(); ++i) {
            const int id = base::intValue(menus[i].menu_id.value_or(""));
            if (id == menuId || (type == "1" && menuId == 21 && id == 9)) index = i;
        }
    }
    const bool landscape = PropsMainWindow::isLandscape();
    auto container = PropsScreenContainer::make(type, landscape);
    container->setUserInfo(role);
    auto weak = weak_from_this();
    if (type == "2") {
        container->setMenuHallInfo(menus);
        container->setCloseBlock([weak] {
            if (auto self = weak.lock()) self->isOpenHallProps_ = false;
        });
    } else {
        container->setMenuGiftsInfo(menus);
        // Code 1: a page's recharge button closed the screen; the host shows its
        // recharge page. The portrait discount screen's close ignores its code.
        const bool recharges = type == "1" || landscape;
        container->setPropsCloseBlock([weak, type, recharges](int code) {
            auto self = weak.lock();
            if (!self) return;
            if (code == 1 && recharges) {
                if (auto delegate = self->delegate()) delegate->props_rechargeCallBack(kRechargeRequest);
            }
            self->openingFlag(type) = false;
        });
    }
    if (type == "1" && menuId == 21) {
        container->showWithIndex(index, !landscape || hasDayWelfare() ? 1 : 0);
    } else {
        container->showWithIndex(index);
    }
}

#include "props/core/VZPropsSDK.h"

#include "platform/base/CrashGuard.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"

VZPropsSDK& VZPropsSDK::sharedInstance() {
    static VZPropsSDK* sdk = new VZPropsSDK();  // never destroyed, so exit order cannot matter
    return *sdk;
}

void VZPropsSDK::record(std::string name, std::string argument) {
    calls_.push_back({std::move(name), std::move(argument)});
}

void VZPropsSDK::props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId) {
    devicesInfo_ = devicesInfo;
    platformId_ = platformId;
    record("props_initDatasWithDevicesInfo", devicesInfo + " " + platformId);
    registerWithCrashGuard();
}

void VZPropsSDK::registerWithCrashGuard() {
    base::CrashGuard& guard = base::CrashGuard::shared();
    // Catches may come on any thread; they are recorded on the main queue.
    guard.registerHandler([this](const std::string&, long kind, const base::Value&) {
        base::Dispatch::main().async([this, kind] { record("crash", base::format("%ld", kind + 200)); });
    });
    guard.setMask(kGuardedMisuse);
    guard.start();
}

void VZPropsSDK::props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) {
    record("props_roleUpdateWithRoleModel", role.role_id.value_or("(null)") + " " + role.superrole_id.value_or("(null)"));
}

void VZPropsSDK::postOrderNotification() { record("postOrderNotification"); }

void VZPropsSDK::props_logout() { record("props_logout"); }

void VZPropsSDK::props_openPropsShop() { record("props_openPropsShop"); }

void VZPropsSDK::props_openResourceStore() { record("props_openResourceStore"); }

void VZPropsSDK::props_openSuperDiscount() { record("props_openSuperDiscount"); }

#include "props/core/VZPropsSDK.h"

#include "platform/base/CrashGuard.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Registry.h"
#include "props/core/PropsCrashReports.h"

VZPropsSDK& VZPropsSDK::sharedInstance() {
    return base::Registry::instance<VZPropsSDK>([] { return std::shared_ptr<VZPropsSDK>(new VZPropsSDK()); });
}

void VZPropsSDK::props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId) {
    devicesInfo_ = devicesInfo;
    platformId_ = platformId;
    registerWithCrashGuard();
}

void VZPropsSDK::registerWithCrashGuard() {
    base::CrashGuard& guard = base::CrashGuard::shared();
    // Catches may come on any thread; the role is read and the report made on the
    // main queue. Before the first role report there is nothing to report with.
    guard.registerHandler([weak = weak_from_this()](const std::string& message, long kind, const base::Value&) {
        base::Dispatch::main().async([weak, message, kind] {
            auto self = weak.lock();
            if (self && self->roleModel_) PropsCrashReports::shared().report(message, kind, *self->roleModel_);
        });
    });
    guard.setMask(kGuardedMisuse);
    guard.start();
}

void VZPropsSDK::props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) {
    roleModel_ = role;
    PropsCrashReports::shared().sendPending();
}

// FIXME: the props SDK's order and logout handling and its three screens come with
// its boot and screens.
void VZPropsSDK::postOrderNotification() {}

void VZPropsSDK::props_logout() {}

void VZPropsSDK::props_openPropsShop() {}

void VZPropsSDK::props_openResourceStore() {}

void VZPropsSDK::props_openSuperDiscount() {}

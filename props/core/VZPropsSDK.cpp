#include "props/core/VZPropsSDK.h"

#include "platform/base/CrashGuard.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Registry.h"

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
    // Catches may come on any thread; they are kept on the main queue.
    guard.registerHandler([weak = weak_from_this()](const std::string& message, long kind, const base::Value&) {
        base::Dispatch::main().async([weak, message, kind] {
            if (auto self = weak.lock()) self->crashReports_.push_back({kind + 200, message});
        });
    });
    guard.setMask(kGuardedMisuse);
    guard.start();
}

// FIXME: the props SDK's role, order and logout handling and its three screens come
// with its boot and screens.
void VZPropsSDK::props_roleUpdateWithRoleModel(const VZJSuperRoleModel&) {}

void VZPropsSDK::postOrderNotification() {}

void VZPropsSDK::props_logout() {}

void VZPropsSDK::props_openPropsShop() {}

void VZPropsSDK::props_openResourceStore() {}

void VZPropsSDK::props_openSuperDiscount() {}

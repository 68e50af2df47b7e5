/*
 * Passes the core's props operations on, arguments unchanged, to the process-wide VZPropsSDK. The
 * binding keeps no state of its own, so several bindings would all act on the same SDK.
 */
#include "core/VZPropsSDKBinding.h"

#include <utility>

#include "props/sdk/VZPropsSDK.h"

namespace {

// Looked up on each call, so creating a binding does not yet touch the SDK.
VZPropsSDK& sdk() { return VZPropsSDK::sharedInstance(); }

}  // namespace

void VZPropsSDKBinding::props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                                       const std::string& platformId) {
    sdk().props_initDatasWithDevicesInfo(devicesInfo, platformId);
}

// The reference stays weak, so the binding does not keep the delegate alive.
void VZPropsSDKBinding::setDelegate(std::weak_ptr<VZPropsSDKDelegate> delegate) {
    sdk().setDelegate(std::move(delegate));
}

void VZPropsSDKBinding::props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) {
    sdk().props_roleUpdateWithRoleModel(role);
}

void VZPropsSDKBinding::postOrderNotification() { sdk().postOrderNotification(); }

void VZPropsSDKBinding::props_logout() { sdk().props_logout(); }

void VZPropsSDKBinding::props_openPropsShop() { sdk().props_openPropsShop(); }

void VZPropsSDKBinding::props_openResourceStore() { sdk().props_openResourceStore(); }

void VZPropsSDKBinding::props_openSuperDiscount() { sdk().props_openSuperDiscount(); }

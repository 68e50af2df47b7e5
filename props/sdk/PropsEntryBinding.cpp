/*
 * Passes calls from the props core on to the shared VZPropsSDK and VZJHTool instances, looking the
 * instance up anew at each call.
 */
#include "props/sdk/PropsEntryBinding.h"

#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"

std::optional<std::string> PropsEntryBinding::devicesInfo() const {
    return VZPropsSDK::sharedInstance().devicesInfo();
}

std::optional<std::string> PropsEntryBinding::platformId() const {
    return VZPropsSDK::sharedInstance().platformId();
}

void PropsEntryBinding::props_order(const std::string& orderJson) {
    // Without a delegate the order is dropped, and the caller is not told.
    if (auto delegate = VZPropsSDK::sharedInstance().delegate()) delegate->props_order(orderJson);
}

void PropsEntryBinding::popLogic() {
    // This may show nothing: the scheduler still checks its queue and gates.
    VZJHTool::sharedInstance().popLogic();
}

unsigned PropsEntryBinding::logouts() const {
    return VZPropsSDK::sharedInstance().logouts();
}

void PropsEntryBinding::closeAtLogout(std::weak_ptr<const void> owner, std::function<void()> close) {
    VZPropsSDK::sharedInstance().closeAtLogout(std::move(owner), std::move(close));
}

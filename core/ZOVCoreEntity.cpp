#include "core/ZOVCoreEntity.h"

#include "core/libVZJHLightChannel.h"
#include "platform/base/Registry.h"

ZOVCoreEntity& ZOVCoreEntity::sharedInstance() {
    // Owned by a shared_ptr kept in the registry, so that the channel adapter and the
    // props SDK can hold it weakly as their delegate.
    return base::Registry::instance<ZOVCoreEntity>([] { return std::shared_ptr<ZOVCoreEntity>(new ZOVCoreEntity()); });
}

void ZOVCoreEntity::vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate> listener) {
    state_->listener = std::move(listener);
    libVZJHLightChannel::sharedInstance().setDelegate(std::weak_ptr<VZJHLightChannelDelegate>(shared_from_this()));
    if (state_->props) state_->props->setDelegate(std::weak_ptr<VZPropsSDKDelegate>(shared_from_this()));
}

void ZOVCoreEntity::props_rechargeCallBack(const std::string&) {
    if (auto listener = this->listener()) listener->rechargeCallBack("openChargeView");
}

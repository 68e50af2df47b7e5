#pragma once

#include "core/PropsSDK.h"

// The real props SDK behind the core's seam: every operation goes to the process's
// VZPropsSDK.
class VZPropsSDKBinding final : public PropsSDK {
public:
    void props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId) override;
    void setDelegate(std::weak_ptr<VZPropsSDKDelegate> delegate) override;
    void props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) override;
    void postOrderNotification() override;
    void props_logout() override;
    void props_openPropsShop() override;
    void props_openResourceStore() override;
    void props_openSuperDiscount() override;
};

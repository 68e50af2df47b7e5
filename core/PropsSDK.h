#pragma once

#include <memory>
#include <string>

#include "sdkkit/VZJSuperRoleModel.h"
#include "props/core/VZPropsSDKDelegate.h"

// What the aggregation core needs of the props SDK: its set-up, the accepted roles,
// paid orders and logout, the three store openers, and the delegate through which the
// props SDK asks the core for an order or the recharge page. The core owns this seam:
// VZPropsSDKBinding is the real side, tests install a fake. Main queue only.
class PropsSDK {
public:
    virtual ~PropsSDK() = default;

    virtual void props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId) = 0;
    virtual void setDelegate(std::weak_ptr<VZPropsSDKDelegate> delegate) = 0;
    virtual void props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) = 0;
    virtual void postOrderNotification() = 0;
    virtual void props_logout() = 0;
    // The gift-pack screen, the mall and the discount screen.
    virtual void props_openPropsShop() = 0;
    virtual void props_openResourceStore() = 0;
    virtual void props_openSuperDiscount() = 0;
};

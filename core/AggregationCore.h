#pragma once

#include <memory>
#include <string>

#include "core/ZOVCoreEntityDelegate.h"
#include "platform/ui/ApplicationDelegate.h"

// The aggregation core as the game shell meets it: the application events, the
// listener of its results and the page's operations. ZOVCoreEntity is the real one;
// the app's entry hands it to the shell, shell tests hand a fake. Main queue only.
class AggregationCore : public ui::ApplicationDelegate {
public:
    // Makes listener the receiver of the core's results (held weakly).
    virtual void vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate> listener) = 0;
    // The registered listener, while it lives.
    virtual std::shared_ptr<ZOVCoreEntityDelegate> listener() const = 0;
    virtual void vzjh_lightLoginStart() = 0;
    virtual void vzjh_superRoleUpdate(const std::string& roleJson) = 0;
    virtual void vzjh_superOrder(const std::string& orderJson) = 0;
    virtual void vzjh_logout() = 0;
    virtual void vzjh_openGmShop() = 0;
    virtual void vzjh_openResourceStore() = 0;
    virtual void vzjh_openSuperDiscount() = 0;
};

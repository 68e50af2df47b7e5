#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CorePeriphery.h"
#include "core/PropsSDK.h"
#include "core/SVZDetectParam.h"
#include "core/SVZJHTool.h"
#include "core/VZJGokPayModel.h"
#include "core/ZOVCoreEntityDelegate.h"
#include "platform/base/Value.h"

namespace ui {
class Window;
}

// The state the core's roads share, owned by ZOVCoreEntity. Main queue only.
struct CoreState {
    // The re-entry guards: each is set when its operation is accepted and cleared by
    // a main-queue block after its delay (login 3 s, role report and order 1 s, store
    // openers 2 s).
    struct Guards {
        bool isLogin = false;
        bool isRoleReport = false;
        bool isPayData = false;
        bool isOpenGiftProps = false;
        bool isOpenHallProps = false;
        bool isOpenDiscountProps = false;
    };

    std::weak_ptr<ZOVCoreEntityDelegate> listener;
    // The platform id given by the channel adapter at launch ("" before).
    std::string platform_id;
    // The platform user id of the last accepted login; none before and after logout.
    std::optional<std::string> super_user_id;
    // The logouts so far. A request keeps the count it was sent under: a reply that
    // finds it changed belongs to a login that has ended and changes nothing.
    unsigned logouts = 0;
    // The last "/login/index" reply, whatever its code (null before any).
    base::Value loginResponse;
    // The role of the last accepted role report, with the platform's role id; none
    // before one and after logout. Every order takes its role fields.
    std::optional<VZJSuperRoleModel> roleModel;
    // The last "/role/index" reply, whatever its code (null before any).
    base::Value rolesurperdic;
    // The order of the last "/order/index" reply, with the server's order id; the
    // ids of every later pay result. None before one and after logout.
    std::optional<VZJGokPayModel> payModel;
    // The role and order checks.
    SVZDetectParam detect;
    // The start-up and can-enter requests.
    SVZJHTool tool;
    Guards guards;
    // The test-pay pass mark: set by the chooser's "pay Success" (platform id "1"),
    // cleared by the next accepted order and by the page logout.
    bool isTestSuccess = false;
    // The test-pay chooser's window while it shows.
    std::shared_ptr<ui::Window> keyWindow;
    // Installed by the app's entry (tests: fakes); none: the core goes on without.
    std::shared_ptr<PropsSDK> props;
    std::shared_ptr<CorePeriphery> periphery;

    // Whether a reply to a request sent for user under the logout count sentLogouts
    // still belongs to the current login: no logout since, and the same user.
    bool isCurrentLogin(unsigned sentLogouts, const std::optional<std::string>& user) const {
        return logouts == sentLogouts && super_user_id == user;
    }

    // The member key of a reply object; null when the reply or the member is missing.
    static base::Value member(const base::Value& object, std::string_view key) {
        const base::Value* found = base::find(object, key);
        return found ? *found : base::Value();
    }
};

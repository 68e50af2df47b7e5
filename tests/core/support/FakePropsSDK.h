/*
 * Stands in for the props SDK by writing down each operation the core asks for, in order, without
 * acting on it. Tests read the call list or the kept set-up texts, and can reach the core through
 * the stored delegate.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/PropsSDK.h"

namespace testsupport {

// The props SDK as the core's tests see it: records every operation and keeps the
// set-up texts and the delegate.
class FakePropsSDK final : public PropsSDK {
public:
    struct Call {
        std::string name;
        std::string argument;
    };

    void props_initDatasWithDevicesInfo(const std::string& devices, const std::string& platform) override {
        calls.push_back({"props_initDatasWithDevicesInfo", devices + " " + platform});
        devicesInfo = devices;
        platformId = platform;
    }
    void setDelegate(std::weak_ptr<VZPropsSDKDelegate> newDelegate) override { delegate = std::move(newDelegate); }
    void props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role) override {
        // An id that is not set is written as "(null)", so a role "r1" without a superrole_id is
        // recorded as "r1 (null)".
        calls.push_back(
            {"props_roleUpdateWithRoleModel", role.role_id.value_or("(null)") + " " + role.superrole_id.value_or("(null)")});
    }
    void postOrderNotification() override { calls.push_back({"postOrderNotification", ""}); }
    void props_logout() override { calls.push_back({"props_logout", ""}); }
    void props_openPropsShop() override { calls.push_back({"props_openPropsShop", ""}); }
    void props_openResourceStore() override { calls.push_back({"props_openResourceStore", ""}); }
    void props_openSuperDiscount() override { calls.push_back({"props_openSuperDiscount", ""}); }

    std::string lastCall() const { return calls.empty() ? "" : calls.back().name; }

    std::vector<Call> calls;
    // Stays empty until the set-up call, which tells "never set up" from "set up with an empty
    // text".
    std::optional<std::string> devicesInfo;
    std::optional<std::string> platformId;
    // Weak, so the fake does not keep its delegate alive; lock it before use.
    std::weak_ptr<VZPropsSDKDelegate> delegate;
};

}  // namespace testsupport

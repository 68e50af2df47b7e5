#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/VZUserProtocolAlerView.h"
#include "core/ZOVCoreEntity.h"
#include "tests/core/support/CoreTest.h"

namespace testsupport {

// CoreTest with a recording listener registered with the aggregation core: the
// fixture of the tests of the core's roads.
class CoreEntityTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        core().vzjh_setStartLoginListener(listener_);
    }
    std::vector<std::string> callbackNames() const {
        std::vector<std::string> names;
        for (const auto& callback : listener_->callbacks) names.push_back(callback.name);
        return names;
    }
    // Logs in through the channel and lets "/login/index" accept platform user 9001.
    void logIn() {
        loader().respond(logInThroughTheChannel(),
                         jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}));
        drain();
    }
    // Reports the role and answers "/role/index" with reply.
    void reportRole(const std::string& roleJson, const base::Value& reply) {
        core().vzjh_superRoleUpdate(roleJson);
        const std::vector<size_t> reports = requestsTo("/role/index");
        ASSERT_FALSE(reports.empty());
        loader().respond(reports.back(), jsonResponse(reply));
        drain();
    }
    std::shared_ptr<VZUserProtocolAlerView> consentAlert() const {
        const auto alerts = window_->subviewsOfType<VZUserProtocolAlerView>();
        return alerts.empty() ? nullptr : alerts.back();
    }

    // A role as the shell hands it over.
    static constexpr char kRoleJson[] =
        R"({"role_id":"r1","role_name":"勇者","role_level":"12","service_id":"s1","service_name":"一区",)"
        R"("power_value":"8800","describe":"","money":"金币","experience":""})";

    std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
};

}  // namespace testsupport

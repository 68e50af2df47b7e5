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
    std::shared_ptr<VZUserProtocolAlerView> consentAlert() const {
        const auto alerts = window_->subviewsOfType<VZUserProtocolAlerView>();
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
};

}  // namespace testsupport

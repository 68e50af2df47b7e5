#pragma once

#include <string>
#include <vector>

#include "core/CorePeriphery.h"
#include "platform/base/Json.h"

namespace testsupport {

// The core's panels as its tests see them: records what the core asked to show,
// and keeps the chooser's hand-back for the test to enter with.
class FakePeriphery final : public CorePeriphery {
public:
    struct Call {
        std::string name;
        base::Value argument;
    };

    void updateSourceImages() override { calls.push_back({"updateSourceImages", base::Value()}); }
    void showInitNotice(const base::Value& reply) override { calls.push_back({"showInitNotice", reply}); }
    void openEnterView(const std::string& platformId, EnterBlock handBack) override {
        calls.push_back({"openEnterView", platformId});
        enterBlock = std::move(handBack);
    }
    void setAgeButton(const std::string& platformId) override { calls.push_back({"setAgeButton", platformId}); }
    void removeAgeButton() override { calls.push_back({"removeAgeButton", base::Value()}); }

    std::string lastCall() const { return calls.empty() ? "" : calls.back().name; }

    std::vector<Call> calls;
    EnterBlock enterBlock;
};

}  // namespace testsupport

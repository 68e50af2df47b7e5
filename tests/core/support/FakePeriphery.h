#pragma once

#include <string>
#include <vector>

#include "core/CorePeriphery.h"
#include "platform/base/Json.h"

namespace testsupport {

// The core's panels as its tests see them: records what the core asked to show.
class FakePeriphery final : public CorePeriphery {
public:
    struct Call {
        std::string name;
        base::Value argument;
    };

    void showInitNotice(const base::Value& reply) override { calls.push_back({"showInitNotice", reply}); }
    void openEnterView() override { calls.push_back({"openEnterView", base::Value()}); }

    std::string lastCall() const { return calls.empty() ? "" : calls.back().name; }

    std::vector<Call> calls;
};

}  // namespace testsupport

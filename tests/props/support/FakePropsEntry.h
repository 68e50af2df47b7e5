#pragma once

#include <optional>
#include <string>
#include <vector>

#include "props/core/PropsEntry.h"

namespace testsupport {

// The props entry as the client, screens and pages see it in their tests: answers
// with the set-up texts the test gives, records the orders handed over and the
// scheduler runs asked for, and counts the logouts the test makes.
class FakePropsEntry final : public PropsEntry {
public:
    FakePropsEntry(std::optional<std::string> devices, std::optional<std::string> platform)
        : devices_(std::move(devices)), platform_(std::move(platform)) {}

    std::optional<std::string> devicesInfo() const override { return devices_; }
    std::optional<std::string> platformId() const override { return platform_; }
    void props_order(const std::string& orderJson) override { orders.push_back(orderJson); }
    void popLogic() override { ++popLogicRuns; }
    unsigned logouts() const override { return logouts_; }

    // A logout of the player: what was asked before it belongs to a role that has gone.
    void logout() { ++logouts_; }

    std::vector<std::string> orders;
    int popLogicRuns = 0;

private:
    std::optional<std::string> devices_;
    std::optional<std::string> platform_;
    unsigned logouts_ = 0;
};

}  // namespace testsupport

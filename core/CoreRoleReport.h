#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"
#include "platform/base/Value.h"

// The core's role report: the page's role to the aggregation server, the channel and
// the props SDK, and the channel's confirmation back to the listener.
//
// FIXME: built with the role report's own issue; until then a report is dropped with
// a console line and the channel's confirmation changes nothing.
class CoreRoleReport {
public:
    explicit CoreRoleReport(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_superRoleUpdate(const std::string& roleJson);
    void channelConfirmed(const base::Value& result);

private:
    std::shared_ptr<CoreState> state_;
};

#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"
#include "platform/base/Value.h"

// The core's order road: an order from the page or a props screen to the aggregation
// server and the channel's pay centre, and the payment's outcome back to the listener
// and the props SDK.
//
// FIXME: built with the order road's own issue; until then an order is dropped with a
// console line and the pay centre's outcomes change nothing.
class CoreOrder {
public:
    explicit CoreOrder(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_superOrder(const std::string& orderJson);
    void paySucceeded(const base::Value& result);
    void payFailed(const base::Value& result);

private:
    std::shared_ptr<CoreState> state_;
};

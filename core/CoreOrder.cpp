#include "core/CoreOrder.h"

#include "platform/base/Log.h"

void CoreOrder::vzjh_superOrder(const std::string&) {
    base::log("ZOVCoreEntity: the order road is not built yet; the order is dropped");
}

void CoreOrder::paySucceeded(const base::Value&) {}

void CoreOrder::payFailed(const base::Value&) {}

#include "channel/pay/JVPayValues.h"

#include <memory>

#include "platform/base/Registry.h"

JVPayValues& JVPayValues::shared() {
    return base::Registry::instance<JVPayValues>([] { return std::make_shared<JVPayValues>(); });
}

void JVPayValues::clearChoice() {
    payAmount.clear();
    voucherAmount.clear();
    voucherId.reset();
}

#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of a voucher or star-coin payment (letter envelope).
class DiscountPayWay : public JVBaseResponse {
public:
    static DiscountPayWay responseWithDic(const base::Value& dic);

    std::optional<std::string> orderID;  // "b"
};

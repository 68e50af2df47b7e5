#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of a platform-coin payment (letter envelope).
class PtbPay : public JVBaseResponse {
public:
    static PtbPay responseWithDic(const base::Value& dic);

    std::optional<std::string> orderID;  // "b"
};

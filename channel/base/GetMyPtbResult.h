#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The platform-coin balance (letter envelope).
class GetMyPtbResult : public JVBaseResponse {
public:
    static GetMyPtbResult responseWithDic(const base::Value& dic);

    std::optional<std::string> ptb;  // "b": the balance in coins
};

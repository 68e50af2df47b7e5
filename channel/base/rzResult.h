#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of the real-name check (letter envelope).
class rzResult : public JVBaseResponse {
public:
    static rzResult responseWithDic(const base::Value& dic);

    bool isMustRZ = false;  // "frz"
    std::optional<std::string> rzStatus;  // "nrz"
    std::optional<std::string> lmitTime;  // "lmit"
};

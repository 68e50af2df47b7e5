#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of a WeChat order or top-up: the pay page address. The pay requests fill
// it field by field; responseWithDic reads the letter envelope.
class NotifyServer : public JVBaseResponse {
public:
    static NotifyServer responseWithDic(const base::Value& dic);

    std::optional<std::string> messge;  // "b"
    std::optional<std::string> url;  // "c"
};

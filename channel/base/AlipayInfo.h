#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of an Alipay order or top-up: the order text signed by the server, handed to the
// Alipay app. code and mesage stay empty.
class AlipayInfo : public JVBaseResponse {
public:
    static AlipayInfo responseWithDic(const base::Value& dic);

    std::optional<std::string> signStr;  // "c"
};

#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of the registration (letter envelope).
class RegisterResult : public JVBaseResponse {
public:
    static RegisterResult responseWithDic(const base::Value& dic);

    std::optional<std::string> userName;  // "b"
    std::optional<std::string> userPwd;  // "c"
};

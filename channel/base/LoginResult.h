#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The answer of the phone-code, password and token logins (letter envelope).
class LoginResult : public JVBaseResponse {
public:
    static LoginResult responseWithDic(const base::Value& dic);

    std::optional<std::string> userName;  // "b"
    std::optional<std::string> urserPwd;  // "c": the account's password
    std::optional<std::string> sign;  // "d"
    std::optional<std::string> sinceTime;  // "e"
    std::optional<std::string> sid;  // "sid"
    std::optional<std::string> rz;  // "rz"
    std::optional<std::string> isCancel;  // "ic"
    std::optional<std::string> isck;  // "isck": the real-name state text the login window stores
    bool isMustRZ = false;  // "frz": the player must pass the real-name check
    std::optional<std::string> rzStatus;  // "nrz"
    std::optional<std::string> lmitTime;  // "lmit"
};

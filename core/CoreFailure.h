#pragma once

#include <optional>
#include <string>

#include "platform/base/Value.h"

// The texts the core shows when a request the player asked for fails: a refused
// reply's own message, or the client's text for a request that could not be sent;
// "服务器错误" where neither has one (a reply that is no JSON, such as a gateway's
// error page, a reply without a message, a failure the client has no text for).
class CoreFailure {
public:
    static constexpr char kServerError[] = "服务器错误";

    // The reply's msg, unless it is missing, null, blank or no text or number.
    static std::string refusalText(const std::optional<base::Value>& reply);
    // The client's text of a request that failed in transport (none for 401).
    static std::string transportText(const std::optional<std::string>& clientText);
};

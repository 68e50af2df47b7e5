#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// Putting texts into a channel request's parameter dictionary (the channel SDK's
// dictionary extension, as static functions). The two differ only in what a
// missing value becomes.
class RequestFields {
public:
    // A missing value is sent as the empty text (the balance, record, game-detail
    // and pay-way queries).
    static void setObjectForField(base::Value& dict, const std::optional<std::string>& value, std::string_view key);
    // A missing value leaves the key out (every other request).
    static void setObjectForOPField(base::Value& dict, const std::optional<std::string>& value, std::string_view key);
};

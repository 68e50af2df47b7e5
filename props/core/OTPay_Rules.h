#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// One cell of the online-time welfare grid.
class OTPay_Rules {
public:
    static OTPay_Rules fromJson(const base::Value& json);

    std::optional<std::string> pid;
    int64_t is_open = 0;  // 1: open for claiming
    int64_t is_get = 0;  // 1: claimed
    std::optional<OTItems> items;  // the one reward
};

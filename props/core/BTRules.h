#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One rule row of the online-time turntable: draws earned by time online.
class BTRules {
public:
    static BTRules fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; sent as good_id when the rule is claimed
    std::optional<std::string> online_times;  // minutes online needed; none: granted at once
    int64_t get_nums = 0;  // draws the rule grants
    int64_t is_open = 0;  // 1: may be claimed
    int64_t is_get = 0;  // 1: claimed
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// A rule that grants chances or tokens for time online (the lucky-card shop and the
// infinite-recharge chances).
class OnlineTimeRule {
public:
    static OnlineTimeRule fromJson(const base::Value& json);

    int64_t online_times = 0;  // minutes online
    int64_t get_nums = 0;  // granted
    int64_t is_get = 0;  // claim state
};

// The same record under the names its pages give it.
using LFTime_rules = OnlineTimeRule;
using IRTime_rules = OnlineTimeRule;

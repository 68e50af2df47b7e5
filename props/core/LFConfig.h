#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"
#include "props/core/OnlineTimeRule.h"

// The lucky-card game's configuration.
class LFConfig {
public:
    static LFConfig fromJson(const base::Value& json);

    std::optional<std::string> rules;
    int64_t bj_progress_bar = 0;  // platinum streak, 0 to 3
    int64_t zz_progress_bar = 0;  // supreme streak
    std::optional<std::vector<LFItems>> bj_items;
    std::optional<std::vector<LFItems>> zz_items;
    std::optional<Items> bj_items_curr;  // platinum grand prize
    std::optional<Items> zz_items_curr;  // supreme grand prize
    std::optional<std::vector<LFTime_rules>> online_time_rules;
};

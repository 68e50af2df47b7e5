#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/TCSBList.h"

// One activity of the total-charge page (a tab).
class TCList {
public:
    static TCList fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; sent as the claim's remarks
    std::optional<std::string> title;
    std::optional<std::string> content;  // rule text
    std::optional<std::string> total_money;  // the player's recharge in the activity
    int64_t refresh_time = 0;  // seconds until it ends
    int64_t day_nums = 0;
    std::optional<std::vector<TCSBList>> list;  // the tiers
};

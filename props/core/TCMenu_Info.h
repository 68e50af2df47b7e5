/*
 * Holds the total-charge page's data: one total_money text and the activities with their tiers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/TCList.h"

// The total-charge page's activities.
class TCMenu_Info {
public:
    static TCMenu_Info fromJson(const base::Value& json);

    std::optional<std::string> total_money;
    // Unset and empty are different states, so check for a value before iterating.
    std::optional<std::vector<TCList>> list;
};

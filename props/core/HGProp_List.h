#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// One tier of the holiday welfare activity.
class HGProp_List {
public:
    static HGProp_List fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; the claim's remarks
    std::optional<std::string> contents;
    std::optional<std::string> title;
    std::optional<std::string> total_money;
    int64_t is_open = 0;  // 1: reached
    int64_t is_get = 0;  // 1: claimed
    std::optional<std::vector<HGItems>> items;
};

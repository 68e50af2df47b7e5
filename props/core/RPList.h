#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// One activatable prop entry of the resource-cabinet and sponsor-props pages.
class RPList {
public:
    static RPList fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; part of its countdown key; good_id and remarks of its claim
    std::optional<std::string> title;
    std::optional<std::string> rule_content;
    std::optional<std::string> money;  // activation price in yuan
    std::optional<std::string> prop_img;  // picture address
    std::optional<std::string> game_coin;
    int64_t is_open = 0;  // 1: activated
    int64_t is_buy = 0;  // 1: bought
    int64_t prop_get = 0;  // 1: items claimed
    int64_t free_times = 0;  // seconds until it can be activated free
    int64_t welfare_nums = 0;
    int64_t super_welfare_nums = 0;
    std::optional<std::vector<RPFree_Items>> free_items;  // granted at once
    std::optional<std::vector<RPItems>> items;  // granted daily
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// The super turntable's data.
class STMenu_Info {
public:
    static STMenu_Info fromJson(const base::Value& json);

    std::optional<std::string> title;
    std::optional<std::string> rule_content;
    int64_t super_welfare_nums = 0;  // draws left
    int64_t extra_items_nums = 0;  // draws needed for the extra prize
    int64_t super_welfare_nums_use = 0;  // draws made towards it
    std::optional<Select_Extra_Items> select_extra_items;  // the extra prize
    std::optional<std::vector<STItems>> items;  // the wheel prizes
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// The welfare turntable's data.
class WTMenu_Info {
public:
    static WTMenu_Info fromJson(const base::Value& json);

    std::optional<std::string> title;
    std::optional<std::string> rule_content;
    int64_t welfare_nums = 0;  // draws left
    std::optional<std::vector<WTItems>> items;  // the wheel prizes, sector by sector
    std::optional<WTRareItems> rare_items;  // the centre prize
};

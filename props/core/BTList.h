#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/BTRules.h"
#include "props/core/Items.h"

// The online-time turntable's data (one object, not an array).
class BTList {
public:
    static BTList fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"
    std::optional<std::string> title;
    std::optional<std::string> content;
    int64_t bugs_nums = 0;  // draws left
    std::optional<std::vector<BTRules>> rules;  // in server order
    std::optional<std::vector<BTItems>> items;  // the wheel prizes
    std::optional<BTRareItems> rare_items;  // the centre prize
};

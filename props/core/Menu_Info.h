#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/List.h"

// The content of a shared props page model (VZJHPropsModel).
class Menu_Info {
public:
    static Menu_Info fromJson(const base::Value& json);

    int64_t get_nums = 0;
    std::optional<std::string> total_money;  // the role's recharge total shown by the privilege pages
    std::optional<std::vector<List>> list;  // the rows
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One menu that the boot reply enables for the role.
class VZJHMenu_list {
public:
    // A numeric menu_id becomes its decimal text; numeric texts give the times.
    static VZJHMenu_list fromJson(const base::Value& json);

    std::optional<std::string> menu_id;
    int64_t first_times = 0;  // seconds before the menu's first pop-up
    int64_t extend_time = 0;  // seconds; carried, not read
};

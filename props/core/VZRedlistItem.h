#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// Whether one menu has something new ("/boot/redlist").
class VZRedlistItem {
public:
    static VZRedlistItem fromJson(const base::Value& json);

    std::optional<std::string> menu_id;
    int64_t red_status = 0;  // not 0: something new
};

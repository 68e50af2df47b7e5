#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One entry of the "/report/online" reply: a pop-up the server asks for.
class VZJHPopItem {
public:
    static VZJHPopItem fromJson(const base::Value& json);

    std::optional<std::string> menu_id;
    int64_t is_status = 0;  // 1: queue the pop-up; anything else: ignore the entry
    std::optional<std::string> theme_id;  // questionnaire theme for menu "21"
};

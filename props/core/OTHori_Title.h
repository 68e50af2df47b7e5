#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One recharge-level column of the online-time welfare grid.
class OTHori_Title {
public:
    static OTHori_Title fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"
    std::optional<std::string> title;  // the column caption
    std::optional<std::string> contents;
    std::optional<std::string> total_money;
};

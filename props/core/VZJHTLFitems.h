#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One item of the level-reached offer.
class VZJHTLFitems {
public:
    static VZJHTLFitems fromJson(const base::Value& json);

    int64_t amount = 0;
    std::optional<std::string> desc;
    std::optional<std::string> mid;  // item id
    int64_t bind = 0;
    int64_t type = 0;  // item kind
    std::optional<std::string> name;
    std::optional<std::string> icon;  // image address
};

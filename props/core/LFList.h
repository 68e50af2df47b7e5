#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// One token pack on sale in the lucky-card game.
class LFList {
public:
    static LFList fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; good id and remarks of the purchase
    std::optional<std::string> money;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::vector<LFItems>> items;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/HGProp_List.h"

// The holiday welfare activity (one object).
class HGList {
public:
    static HGList fromJson(const base::Value& json);

    std::optional<std::vector<HGProp_List>> prop_list;  // the tiers
    std::optional<std::string> ID;  // "id"; the claim's good_id
    std::optional<std::string> contents;
    std::optional<std::string> title;
    std::optional<std::string> start_time;
    std::optional<std::string> end_time;
};

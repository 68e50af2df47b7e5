#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/TLList.h"

// The time-limited gift page's offer.
class TLMenu_Info {
public:
    static TLMenu_Info fromJson(const base::Value& json);

    std::optional<std::string> gift_no_name;
    std::optional<std::string> day;
    std::optional<std::string> gift_no;
    std::optional<std::string> name;
    std::optional<std::string> cache;
    std::optional<std::string> refresh_time;  // seconds until the offer changes
    std::optional<std::vector<TLList>> list;  // the packs
};

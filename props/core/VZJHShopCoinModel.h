#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One of the four sign-in stages of the day-welfare coin shop.
class VZJHShopCoinModel {
public:
    static VZJHShopCoinModel fromJson(const base::Value& json);

    std::optional<std::string> gift_id;
    int64_t gift_status = 0;  // 0 not yet reachable, 1 claimable, 2 done
    std::optional<std::string> gift_title;
    std::optional<std::string> gift_desc;
};

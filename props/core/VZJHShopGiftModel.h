#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// One coin-shop gift of the day-welfare page ("/shop/gift").
class VZJHShopGiftModel {
public:
    static VZJHShopGiftModel fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; good id of the exchange
    int64_t status = 0;  // 1: exchanged already
    std::optional<std::string> title;
    std::optional<std::string> contents;
    std::optional<std::string> coins;  // price in coins
    std::optional<std::vector<VZJHGiftItems>> items;  // the prizes
};

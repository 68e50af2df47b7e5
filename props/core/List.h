#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// One goods or tier row of a props page (limit-buy packs, privilege tiers, large-bill
// packs), and an extra sub-menu entry of the day-welfare page.
class List {
public:
    static List fromJson(const base::Value& json);

    std::optional<std::string> good_id;  // sent with a purchase
    int64_t lost_time = 0;  // seconds left on a limit-buy row
    std::optional<std::string> money;  // price
    std::optional<std::string> pay_money;  // price of a large-bill row
    std::optional<std::string> good_name;
    std::optional<std::string> good_desc;
    int64_t is_buy = 0;  // 1 when bought
    int64_t refresh_time = 0;  // seconds of the row's countdown
    int64_t is_get = 0;  // 1 when claimed
    std::optional<std::string> content;
    std::optional<std::string> ID;  // "id"; row id, sent as good_id and remarks of privilege claims and purchases
    std::optional<std::string> total_money;  // recharge amount that opens the row
    std::optional<std::string> title;
    int64_t is_open = 0;  // 1 when the row is reached
    std::optional<std::vector<Items>> items;  // the row's rewards
};

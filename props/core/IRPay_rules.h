#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// A rule that grants infinite-recharge chances for money paid.
class IRPay_rules {
public:
    static IRPay_rules fromJson(const base::Value& json);

    int64_t total_money = 0;  // yuan paid in total
    int64_t get_nums = 0;
    int64_t is_get = 0;
};

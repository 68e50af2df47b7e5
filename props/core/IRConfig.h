#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/IRPay_rules.h"
#include "props/core/OnlineTimeRule.h"

// The infinite-recharge game's configuration.
class IRConfig {
public:
    static IRConfig fromJson(const base::Value& json);

    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> rules;
    std::optional<std::vector<std::string>> money_list;  // amounts in yuan, one wheel button each
    int64_t select_money = 0;  // the amount in play
    std::optional<std::vector<IRTime_rules>> online_time_rules;
    std::optional<std::vector<IRPay_rules>> pay_rules;
    int64_t nums = 0;  // chances left
};

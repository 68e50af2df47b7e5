#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/OTPay_Rules.h"

// One online-time row of the welfare grid.
class OTMenu_InfoList {
public:
    static OTMenu_InfoList fromJson(const base::Value& json);

    std::optional<std::string> tid;  // the row id, sent with the claim
    std::optional<std::string> title;
    std::optional<std::string> contents;
    std::optional<std::string> online_times;  // threshold in minutes
    std::optional<std::vector<OTPay_Rules>> pay_rules;  // one cell per column
};

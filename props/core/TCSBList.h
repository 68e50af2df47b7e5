#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/StateItems.h"

// One tier of a total-charge activity.
// Fields without a JSON key belong to the client and are never read from a reply.
class TCSBList {
public:
    static TCSBList fromJson(const base::Value& json);

    std::optional<std::string> full_id;  // sent as good_id of the claim
    std::optional<std::string> title;
    std::optional<std::string> total_money;  // recharge the tier needs, in yuan
    std::optional<std::string> content;
    int64_t is_open = 0;  // 1: reached
    int64_t is_get = 0;  // 1: claimed
    std::optional<std::vector<TCItems>> items;  // the prizes
    std::optional<std::string> sendertitle;  // caption of the activity the tier is shown under, set by the page
};

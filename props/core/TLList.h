#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/StateItems.h"

// One pack of the time-limited gift page.
class TLList {
public:
    static TLList fromJson(const base::Value& json);

    std::optional<std::string> good_id;
    std::optional<std::string> gift_name;
    std::optional<std::string> gift_money;
    int64_t is_buy = 0;  // 1: bought
    int64_t optional_num = 0;  // optional props to pick when is_all_fixed is 1
    int64_t is_all_fixed = 0;  // 1: pick optional_num of the optional props
    std::optional<std::vector<Fixed_Gift>> fixed_gift;  // always in the pack
    std::optional<std::vector<Optional_Gift>> optional_gift;  // to pick from
    // The pack's slot map (slot tag text to the chosen option), kept by the page;
    // none until the first choice.
    std::optional<std::map<std::string, Optional_Gift>> temporaryDic;
};

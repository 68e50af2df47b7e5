#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// The lucky-card tokens held.
class LFCoin {
public:
    static LFCoin fromJson(const base::Value& json);

    int64_t bj_coin = 0;  // platinum
    int64_t zz_coin = 0;  // supreme
};

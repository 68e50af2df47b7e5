/*
 * Groups the game's packs, token balances and settings, each of which may be absent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/LFCoin.h"
#include "props/core/LFConfig.h"
#include "props/core/LFList.h"

// The lucky-card game's data.
class LFMenu_Info {
public:
    static LFMenu_Info fromJson(const base::Value& json);

    std::optional<std::vector<LFList>> list;
    // Empty when "coin" is no object, which differs from present balances of 0.
    std::optional<LFCoin> coin;
    std::optional<LFConfig> config;
};

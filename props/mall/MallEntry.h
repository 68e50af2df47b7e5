#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "props/core/Items.h"
#include "props/core/RPList.h"

// What the resource cabinet (menu 11) and the sponsor VIP props (14) read the same
// way from an activatable entry: the one state its panel shows, whether it counts
// down to free activation, its countdown key and the texts of its panel.
class MallEntry {
public:
    // "已领取" (nothing to do), "一键领取" (claim its items) or "%@元激活" with the
    // inert "免费激活" (buy it).
    enum class State { Claimed, Claim, Buy };

    // Activated (is_open 1) or bought (is_buy 1): claimed when prop_get is 1, else
    // claimable; otherwise to be bought.
    static State state(const RPList& entry);
    // Neither activated nor bought, with seconds still to wait for free activation.
    static bool countsDown(const RPList& entry);
    // "<kind>-<ID><title>": the key of the entry's countdown; the mall container
    // cancels the keys of a menu by the prefix "<kind>-".
    static std::string countdownKey(const std::string& kind, const RPList& entry);
    // The most days timeLeftText() shows.
    static constexpr int64_t kMostDaysShown = 99'999;

    // "%d天%d时%d分" of the whole seconds left (seconds are not shown); a wait of
    // more than kMostDaysShown days shows as the last minute of the last day, none
    // or no number as "0天0时0分".
    static std::string timeLeftText(double seconds);
    // One "%@ * %ld" line (name, amount) per item, joined by line breaks: of the
    // first most items.
    static std::string itemLines(const std::vector<Items>& items, size_t most);
    // "%@元激活" of the entry's price.
    static std::string buyTitle(const RPList& entry);
    // "%@元" of the entry's price.
    static std::string priceText(const RPList& entry);
};

/*
 * Reads an activatable entry into the state and texts its panel shows. The functions store
 * nothing, so they can be called in any order.
 */
#include "props/mall/MallEntry.h"

#include <cstdint>

#include "platform/base/Format.h"

MallEntry::State MallEntry::state(const RPList& entry) {
    // prop_get counts only once one of the two flags is exactly 1: an entry with prop_get 1 that
    // is neither open nor bought still gives Buy.
    if (entry.is_open == 1 || entry.is_buy == 1) return entry.prop_get == 1 ? State::Claimed : State::Claim;
    return State::Buy;
}

bool MallEntry::countsDown(const RPList& entry) {
    return entry.is_open == 0 && entry.is_buy == 0 && entry.free_times > 0;
}

std::string MallEntry::countdownKey(const std::string& kind, const RPList& entry) {
    return kind + "-" + entry.ID.value_or("") + entry.title.value_or("");
}

std::string MallEntry::timeLeftText(double seconds) {
    // The server's free_times can name any wait: one too long to tell shows as the
    // longest the label tells, nothing left (or no number) as none.
    constexpr int64_t kLongestWait = kMostDaysShown * 86'400 + 86'399;
    // Both bounds are tested before the cast, because converting a double beyond int64_t's range
    // is undefined; NaN fails both comparisons and gives 0.
    const int64_t whole = seconds >= double(kLongestWait) ? kLongestWait : seconds > 0 ? int64_t(seconds) : 0;
    // 93784 seconds give 1 day, 26 % 24 = 2 hours and 1563 % 60 = 3 minutes.
    const auto days = static_cast<int>(whole / 60 / 60 / 24);
    const auto hours = static_cast<int>((whole / 3600) % 24);
    const auto minutes = static_cast<int>((whole / 60) % 60);
    return base::format("%d天%d时%d分", days, hours, minutes);
}

std::string MallEntry::itemLines(const std::vector<Items>& items, size_t most) {
    std::string text;
    for (size_t i = 0; i < items.size() && i < most; ++i) {
        if (i > 0) text += "\n";
        text += base::format("%@ * %ld", items[i].name.value_or(""), static_cast<long>(items[i].amount));
    }
    return text;
}

std::string MallEntry::buyTitle(const RPList& entry) { return base::format("%@元激活", entry.money.value_or("")); }

std::string MallEntry::priceText(const RPList& entry) { return base::format("%@元", entry.money.value_or("")); }

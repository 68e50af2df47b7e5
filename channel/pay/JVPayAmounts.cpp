/*
 * Checks and rounds amounts held as decimal text. The multiplication and subtraction are left to
 * ChannelStrings::calculateMoney, and the code here adds the floor at zero, the ceiling at the
 * largest long and the rounding up.
 */
#include "channel/pay/JVPayAmounts.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "channel/base/ChannelStrings.h"
#include "platform/base/Format.h"

// Digits and points together must fill the whole text: "12.5" has 3 and 1 for 4 characters and
// passes, while "-5" has 1 for 2 and fails.
bool JVPayAmounts::isPlainAmount(std::string_view text) {
    const auto points = std::count(text.begin(), text.end(), '.');
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return digits > 0 && points <= 1 && static_cast<size_t>(digits + points) == text.size();
}

std::string JVPayAmounts::times(std::string_view amount, double factor) {
    return ChannelStrings::calculateMoney(amount, base::format("%f", factor), "*");
}

std::string JVPayAmounts::minusFloored(std::string_view first, std::string_view second) {
    return notBelowZero(ChannelStrings::calculateMoney(first, second, "-"));
}

std::string JVPayAmounts::notBelowZero(const std::string& amount) {
    return !amount.empty() && amount.front() == '-' ? std::string("0") : amount;
}

// "12.30" gives 13 and "12.00" gives 12; a sign or other character before the point gives 0.
long JVPayAmounts::wholeUp(std::string_view amount) {
    const size_t point = amount.find('.');
    const std::string_view whole = amount.substr(0, point);
    // A factor from the server can make an amount of any size: the count stops at
    // the largest long rather than overflowing.
    constexpr long kMost = std::numeric_limits<long>::max();
    long value = 0;
    for (char c : whole) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        const long digit = c - '0';
        // Tested before multiplying, since a signed overflow could not be detected afterwards.
        if (value > (kMost - digit) / 10) return kMost;
        value = value * 10 + digit;
    }
    if (point == std::string_view::npos) return value;
    const std::string_view fraction = amount.substr(point + 1);
    const bool hasFraction = std::any_of(fraction.begin(), fraction.end(), [](char c) { return c != '0'; });
    return hasFraction && value < kMost ? value + 1 : value;
}

long JVPayAmounts::coinsUp(std::string_view amount) {
    // Coins are made before rounding: "1.23" becomes 12.3 and then 13, where rounding first would
    // give 20.
    return wholeUp(ChannelStrings::calculateMoney(amount, "10", "*"));
}

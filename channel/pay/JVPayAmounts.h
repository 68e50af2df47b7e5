#pragma once

#include <string>
#include <string_view>

// The pay centre's money rules, all on exact decimal texts so that what the centre
// shows and what it charges come from the same conversion: products and differences
// rounded down to 2 decimals, whole coins and whole yuan rounded up. Discount
// factors (read by ReplyValue::factor) are written with "%f" before use.
class JVPayAmounts {
public:
    // Whether text is an amount the centre accepts: digits with at most one
    // decimal point, at least one digit.
    static bool isPlainAmount(std::string_view text);
    // amount × factor, rounded down to 2 decimals.
    static std::string times(std::string_view amount, double factor);
    // first − second, rounded down to 2 decimals; below 0 it is "0".
    static std::string minusFloored(std::string_view first, std::string_view second);
    // A product that came out below 0 becomes "0".
    static std::string notBelowZero(const std::string& amount);
    // The amount rounded up to a whole number (yuan); at most the largest long.
    static long wholeUp(std::string_view amount);
    // The amount in platform coins (ten to the yuan), rounded up to a whole coin; at
    // most the largest long.
    static long coinsUp(std::string_view amount);
};

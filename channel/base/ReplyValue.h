#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// How the channel's screens read a value of a server reply for the screen: one
// reading per kind (text, amount, factor, count), each turning a missing, null,
// out-of-range or wrongly typed value into what the screen shows instead, so that
// no screen shows "(null)", "<null>", a container's description, NaN, inf or "-0".
// The key forms read dict[key]; a dict that is no dictionary has no values.
// Stateless; any thread.
class ReplyValue {
public:
    // The largest amount a screen takes, in either direction: beyond it a double
    // no longer holds every whole number, and no wallet or order comes near it.
    static constexpr double kMaxAmount = 1e15;

    // A text as it stands, a number in decimal; "" for anything else (missing,
    // null, true or false, an object, an array).
    static std::string text(const base::Value* value);
    static std::string text(const base::Value& dict, std::string_view key);

    // A sum of money or a balance: a number, or a text in plain decimal notation
    // (an optional sign, digits with at most one "."), within kMaxAmount; none for
    // anything else ("5元", "1e39", a number out of range, NaN).
    static std::optional<double> amount(const base::Value* value);
    static std::optional<double> amount(const base::Value& dict, std::string_view key);
    // An amount a player reads on a card: its plain decimal text without a sign,
    // leading zeros or trailing zeros ("-0" and "-0.00" are "0", "+5" and "05.50"
    // are "5" and "5.5"); "" when the value is no amount, is below zero or its
    // decimal text needs an exponent, so that a card shows such a value as it
    // shows a missing one.
    static std::string amountText(const base::Value* value);
    static std::string amountText(const base::Value& dict, std::string_view key);
    // An amount rounded to a whole number, as "%.f" writes it, but never "-0": a
    // value that rounds to zero is "0".
    static std::string whole(double amount);

    // A discount factor: a number, or a text in plain decimal notation, above 0 and
    // at most 1, taken as the server's single-precision value widened (0.9 reads
    // 0.899999976...); anything else (missing, not a number, 0, negative, above 1)
    // is no discount: 1.
    static double factor(const base::Value* value);
    static double factor(const base::Value& dict, std::string_view key);

    // A number of things: a number (its whole part) or a text of digits only,
    // from 0 to kMaxAmount; 0 for anything else.
    static int64_t count(const base::Value* value);
    static int64_t count(const base::Value& dict, std::string_view key);
};

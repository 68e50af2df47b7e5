#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// An exact decimal number for money amounts given as text ("12.5", "0.950000"):
// 18 significant decimal digits and a decimal exponent from -128 to 127. Results
// with more digits keep the first 18 (the rest are dropped); a result too small for
// the exponent range becomes 0; one too large is not-a-number, whose text is "NaN"
// and which compares unequal and unordered to everything, itself included.
class Decimal {
public:
    Decimal() = default;  // 0
    explicit Decimal(int64_t integer);

    // Plain decimal notation: an optional sign, digits with at most one ".", at
    // least one digit, nothing else (no blanks, no exponent). Anything else, or a
    // value out of range, gives nullopt.
    static std::optional<Decimal> parse(std::string_view text);

    Decimal operator*(const Decimal& other) const;
    Decimal operator*(int64_t factor) const;
    Decimal operator-(const Decimal& other) const;
    std::partial_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const;

    bool isNaN() const { return nan_; }
    // Rounded towards negative infinity to the given number of decimals.
    Decimal roundedDown(int places = 2) const;
    // Plain notation without an exponent and without trailing zeros: "12.5", "10",
    // "0.01", "-3".
    std::string text() const;
    // The smallest integer not below ten times the value, computed exactly (5.4 ->
    // 54, 5.41 -> 55); nullopt for not-a-number or beyond 64 bits.
    std::optional<int64_t> ceilTimes10() const;

private:
    static Decimal notANumber();
    // Normalises: keeps 18 digits, drops trailing zeros, checks the exponent range.
    static Decimal make(__int128 mantissa, int64_t exponent);

    int64_t mantissa_ = 0;  // below 10^18 in magnitude, no trailing zero digits
    int exponent_ = 0;      // 0 when the mantissa is 0
    bool nan_ = false;
};

// ceil(amount * 10) in single precision, saturated to the int range (not-a-number
// gives 0). The pay screens show and send coin counts computed this way, and the
// server computes them the same way, so the float arithmetic is kept on purpose:
// 5.4f * 10 rounds to exactly 54.0f and gives 54, where the same product in double
// precision is a little above 54 and would give 55. Use Decimal::ceilTimes10() where
// the exact value of a decimal text is meant.
int coinCountCeilTimes10Float(float amount);

}  // namespace base

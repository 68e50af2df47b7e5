/*
 * Does exact decimal arithmetic on a mantissa of at most 18 digits and a power of ten, with a
 * not-a-number state for results too large to hold. Operations compute in 128 bits and hand the
 * raw result to make(), which brings it into range, so the bounds on stored values that the other
 * methods rely on are kept there. Digits that do not fit are cut toward zero, not rounded.
 * Not-a-number spreads through arithmetic, while parse() and ceilTimes10() turn it into an empty
 * result.
 */
#include "platform/base/Decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace base {

namespace {

constexpr int kDigits = 18;
constexpr int kMinExponent = -128;
constexpr int kMaxExponent = 127;

// 10^n for n from 0 to 38, the range of the 128-bit intermediate results.
constexpr __int128 pow10(int n) {
    __int128 value = 1;
    for (int i = 0; i < n; ++i) value *= 10;
    return value;
}

constexpr __int128 kMantissaLimit = pow10(kDigits);

std::string integerText(__int128 value) {
    std::string digits;
    // The loop body runs at least once so that zero gives "0". The value must not be negative, or
    // the remainders would not map to digits.
    do {
        digits += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Floor division of value by 10^shift (shift >= 0).
__int128 floorShift(__int128 value, int64_t shift) {
    if (shift > 2 * kDigits) return value < 0 ? -1 : 0;  // |value| < 10^36 here
    const __int128 divisor = pow10(static_cast<int>(shift));
    __int128 quotient = value / divisor;
    // Division truncates toward zero, so a negative value with a remainder goes one lower: -25
    // shifted by 1 gives -2, then -3.
    if (value % divisor != 0 && value < 0) --quotient;
    return quotient;
}

}  // namespace

// An integer of 19 digits loses its last one: 1234567890123456789 is held as 123456789012345678
// times 10.
Decimal::Decimal(int64_t integer) : Decimal(make(integer, 0)) {}

Decimal Decimal::notANumber() {
    Decimal result;
    result.nan_ = true;
    return result;
}

Decimal Decimal::make(__int128 mantissa, int64_t exponent) {
    Decimal result;
    // Zero must leave here, because the loop that strips trailing zeros would never end on it.
    if (mantissa == 0) return result;
    while (mantissa >= kMantissaLimit || mantissa <= -kMantissaLimit) {
        mantissa /= 10;
        ++exponent;
    }
    // Stripping zeros gives equal amounts the same fields: 250 with exponent -2 becomes 25 with
    // exponent -1.
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    // A value too small for the exponent range gives up its last digits and may become zero: 25
    // with exponent -129 becomes 2 with exponent -128.
    while (exponent < kMinExponent && mantissa != 0) {
        mantissa /= 10;
        ++exponent;
    }
    if (mantissa == 0) return result;
    // A large exponent is moved into the mantissa's unused digits where they allow.
    while (exponent > kMaxExponent && mantissa < kMantissaLimit / 10 && mantissa > -kMantissaLimit / 10) {
        mantissa *= 10;
        --exponent;
    }
    // For example, 5 with exponent 130 has become 5000 with exponent 127 and is kept, while 5 with
    // exponent 200 runs out of free digits and ends here.
    if (exponent > kMaxExponent) return notANumber();
    result.mantissa_ = static_cast<int64_t>(mantissa);
    result.exponent_ = static_cast<int>(exponent);
    return result;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    __int128 mantissa = 0;
    int64_t exponent = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        seenDigit = true;
        // Below 10^17 there is room for one more digit. After that, fraction digits are dropped
        // and integer digits only raise the exponent, so a 20-digit integer keeps 18 digits and
        // gets exponent 2. Leading zeros use up no precision.
        if (mantissa < kMantissaLimit / 10) {
            mantissa = mantissa * 10 + (c - '0');
            if (seenPoint) --exponent;
        } else if (!seenPoint) {
            ++exponent;  // an integer digit beyond the precision
        }
    }
    // Refuses "", "-" and ".", while "5." and ".5" are accepted.
    if (!seenDigit) return std::nullopt;
    Decimal value = make(negative ? -mantissa : mantissa, exponent);
    if (value.nan_) return std::nullopt;
    return value;
}

Decimal Decimal::operator*(const Decimal& other) const {
    if (nan_ || other.nan_) return notANumber();
    // Both mantissas are below 10^18, so the product stays below 10^36 and fits in 128 bits.
    return make(static_cast<__int128>(mantissa_) * other.mantissa_,
                static_cast<int64_t>(exponent_) + other.exponent_);
}

Decimal Decimal::operator*(int64_t factor) const {
    if (nan_) return *this;
    return make(static_cast<__int128>(mantissa_) * factor, exponent_);
}

Decimal Decimal::operator-(const Decimal& other) const {
    if (nan_ || other.nan_) return notANumber();
    // Zero operands are handled apart so that the exponent of a zero never steers the alignment
    // and costs a tiny operand its digits.
    if (other.mantissa_ == 0) return *this;
    if (mantissa_ == 0) return make(-static_cast<__int128>(other.mantissa_), other.exponent_);
    // Align on the smaller exponent. Scaling by up to 10^20 stays within 128 bits;
    // an operand further below loses the digits that lie beyond 20 places under
    // the other's last digit, far below the 18 digits that the result keeps.
    const int high = std::max(exponent_, other.exponent_);
    // For 5 - 0.25 the exponents are 0 and -2, so low is -2 and the mantissas become 500 and 25;
    // the result 475 with exponent -2 is 4.75.
    const int low = std::max(std::min(exponent_, other.exponent_), high - 20);
    const auto aligned = [low](const Decimal& d) -> __int128 {
        return d.exponent_ >= low ? d.mantissa_ * pow10(d.exponent_ - low)
                                  : d.mantissa_ / pow10(std::min(low - d.exponent_, 2 * kDigits));
    };
    return make(aligned(*this) - aligned(other), low);
}

std::partial_ordering Decimal::operator<=>(const Decimal& other) const {
    if (nan_ || other.nan_) return std::partial_ordering::unordered;
    // The sign of the difference gives the order; cutting it to 18 digits does not change that
    // sign.
    const Decimal difference = *this - other;
    // A difference too large to hold has operands of opposite signs.
    return (difference.nan_ ? mantissa_ : difference.mantissa_) <=> 0;
}

bool Decimal::operator==(const Decimal& other) const {
    return !nan_ && !other.nan_ && mantissa_ == other.mantissa_ && exponent_ == other.exponent_;
}

Decimal Decimal::roundedDown(int places) const {
    // Two places mean the exponent -2, so 1.239 becomes 1.23 and -1.231 becomes -1.24. Negative
    // places round to tens and above: -1 turns 27 into 20.
    const int64_t target = -static_cast<int64_t>(places);
    if (nan_ || exponent_ >= target) return *this;
    return make(floorShift(mantissa_, target - exponent_), target);
}

std::string Decimal::text() const {
    if (nan_) return "NaN";
    if (mantissa_ == 0) return "0";
    std::string digits = integerText(mantissa_ < 0 ? -static_cast<__int128>(mantissa_) : mantissa_);
    if (exponent_ >= 0) {
        digits.append(static_cast<size_t>(exponent_), '0');
    } else {
        // The number of digits before the point: "475" with exponent -2 gives 1 and "4.75"; "5"
        // with exponent -3 gives -2 and "0.005".
        const int64_t point = static_cast<int64_t>(digits.size()) + exponent_;
        if (point <= 0) {
            digits = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
        } else {
            digits.insert(static_cast<size_t>(point), ".");
        }
    }
    return mantissa_ < 0 ? "-" + digits : digits;
}

std::optional<int64_t> Decimal::ceilTimes10() const {
    if (nan_) return std::nullopt;
    // Raising the exponent by one is the multiplication by ten.
    const int64_t exponent = static_cast<int64_t>(exponent_) + 1;
    if (exponent > kDigits + 1) return std::nullopt;  // at least 10^20 in magnitude
    // The ceiling is the negated floor of the negated value: 1.23 becomes -123 shifted by 1,
    // floored to -13, giving 13. For -1.23 the result is -12.
    const __int128 value = exponent >= 0 ? mantissa_ * pow10(static_cast<int>(exponent))
                                         : -floorShift(-static_cast<__int128>(mantissa_), -exponent);
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min()) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

int coinCountCeilTimes10Float(float amount) {
    // The product is rounded to single precision before the ceiling is taken: 1.1f lies slightly
    // above 1.1, yet the product is 11 and the result 11, not 12.
    const float product = amount * 10.0f;
    const float up = std::ceil(product);
    if (std::isnan(up)) return 0;
    // Converting a float outside the range of int is undefined, so both ends are caught first. The
    // bound is 2^31 because a float cannot hold 2147483647 exactly.
    if (up >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (up <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

}  // namespace base

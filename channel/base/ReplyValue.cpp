/*
 * Narrows a reply value in steps: numberOf settles whether it holds a number at all, then amount,
 * factor and count each apply their own range and fall back to no value, 1 or 0. The key forms
 * only look the value up and pass it on, null when missing, so each rule stands in one place.
 */
#include "channel/base/ReplyValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/base/Decimal.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"

namespace {

// The number a value holds: a finite number, or a text in plain decimal notation.
std::optional<double> numberOf(const base::Value* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) {
        const double number = value->get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (!value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    // The parse decides which notations count, because strtod alone would also take "1e39", "inf"
    // or the leading digits of "5元".
    if (!base::Decimal::parse(text)) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::string ReplyValue::text(const base::Value* value) {
    // The type test comes first to shut out true and false, which are scalars too.
    if (!value || !(value->is_string() || value->is_number())) return "";
    return base::Json::text(value).value_or("");
}

std::string ReplyValue::text(const base::Value& dict, std::string_view key) { return text(base::find(dict, key)); }

std::optional<double> ReplyValue::amount(const base::Value* value) {
    const std::optional<double> number = numberOf(value);
    if (!number || std::fabs(*number) > kMaxAmount) return std::nullopt;
    return number;
}

std::optional<double> ReplyValue::amount(const base::Value& dict, std::string_view key) {
    return amount(base::find(dict, key));
}

std::string ReplyValue::amountText(const base::Value* value) {
    const std::optional<double> number = amount(value);
    // Negative zero is not below zero in this comparison, so "-0" goes on to be shown as "0".
    if (!number || *number < 0) return "";
    // A number that only exponent notation writes (1e-50) has no plain text to show.
    const std::optional<base::Decimal> decimal = base::Decimal::parse(text(value));
    // The text comes from the value's own decimal form, not from the double, which serves only for
    // the range test.
    return decimal ? decimal->text() : "";
}

std::string ReplyValue::amountText(const base::Value& dict, std::string_view key) {
    return amountText(base::find(dict, key));
}

std::string ReplyValue::whole(double amount) {
    const double rounded = std::nearbyint(amount);
    // Rounding -0.4 gives -0.0, which equals 0 and is replaced by a plain 0.0; without this "%.f"
    // would write "-0".
    return base::format("%.f", rounded == 0 ? 0.0 : rounded);
}

double ReplyValue::factor(const base::Value* value) {
    const std::optional<double> number = numberOf(value);
    if (!number || !(*number > 0 && *number <= 1)) return 1;
    // A factor too small for single precision is 0 there: no discount either.
    const double widened = static_cast<double>(static_cast<float>(*number));
    return widened > 0 ? widened : 1;
}

double ReplyValue::factor(const base::Value& dict, std::string_view key) { return factor(base::find(dict, key)); }

int64_t ReplyValue::count(const base::Value* value) {
    std::optional<double> number;
    if (value && value->is_number()) {
        number = numberOf(value);
    } else if (value && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        // Stricter than numberOf: the texts "+5" and "5.0" count as 0, though the number 5.0
        // counts as 5.
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        if (digits) number = numberOf(value);
    }
    // The range is tested before the cast, since converting a double too large for int64_t is
    // undefined. The cast then drops the fraction: 5.9 gives 5.
    if (!number || *number < 0 || *number > kMaxAmount) return 0;
    return static_cast<int64_t>(*number);
}

int64_t ReplyValue::count(const base::Value& dict, std::string_view key) { return count(base::find(dict, key)); }

/*
 * Turns dynamic values into text and reads numbers and truths back out of values and texts,
 * without reporting errors: input that does not fit falls back to 0, false or a limit. Describing
 * a container recurses through describeInto, which writes the braces and indentation and hands
 * plain scalars back to describe. The integer readings share two templates, one for texts and one
 * for values, so the 32-bit and 64-bit forms differ only in where they saturate. Nothing here
 * keeps state between calls.
 */
#include "platform/base/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/base/Text.h"

namespace base {
namespace {

// The 1e15 bound keeps the cast to long long in range: 3.0 gives "3", while 1e15 and above,
// fractions, infinities and NaN go to to_chars, which writes the shortest text that reads back as
// the same double.
std::string describeNumber(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<long long>(d));
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// Bytes from 0x80 up count as plain, so UTF-8 text beyond ASCII stays unquoted. The loop variable
// must be unsigned char, since isalnum is undefined for negative values. An empty text is not
// plain and so shows as "".
bool isPlainWord(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '/' || c == ':' || c >= 0x80)) return false;
    }
    return true;
}

std::string quoteIfNeeded(const std::string& s) {
    if (isPlainWord(s)) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // A line break becomes a backslash and an n, keeping the entry on one line; other control
        // characters pass through as they are.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Indentation stops growing past this many levels, so that the description of a
// deeply nested value stays linear in its size (each line would otherwise carry
// four spaces per level). Values read from outside nest far less.
constexpr size_t kMaxIndentLevels = 128;

void indentInto(std::string& out, size_t level) { out.append(std::min(level, kMaxIndentLevels) * 4, ' '); }

// Appends to out, so one buffer serves the whole recursion. The caller has already indented the
// opening bracket; indent is the level for the closing one, and the items go one deeper. {"a": [1,
// "x y"]} nests as a = ( 1, "x y" ); with each item on its own line.
void describeInto(const Value& v, std::string& out, size_t indent, bool nested) {
    if (v.is_object()) {
        out += "{\n";
        for (auto it = v.begin(); it != v.end(); ++it) {
            indentInto(out, indent + 1);
            out += quoteIfNeeded(it.key());
            out += " = ";
            describeInto(it.value(), out, indent + 1, true);
            out += ";\n";
        }
        indentInto(out, indent);
        out += "}";
    } else if (v.is_array()) {
        out += "(\n";
        for (size_t i = 0; i < v.size(); ++i) {
            indentInto(out, indent + 1);
            describeInto(v[i], out, indent + 1, true);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        indentInto(out, indent);
        out += ")";
    } else if (v.is_string() && nested) {
        out += quoteIfNeeded(v.get<std::string>());
    } else {
        // Cannot loop back endlessly: containers were handled above, so describe gets only scalars
        // here.
        out += describe(v);
    }
}

template <typename Int>
Int leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isWhitespaceByte(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    using U = std::make_unsigned_t<Int>;
    // The negative range reaches one further than the positive: for int32_t the limit is
    // 2147483647, or 2147483648 after a minus.
    const U limit = negative ? U(std::numeric_limits<Int>::max()) + 1 : U(std::numeric_limits<Int>::max());
    U value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const U digit = U(text[i] - '0');
        // Tests for overflow before multiplying. For int32_t with value 214748364, digit 7 passes,
        // but digit 8 gives (2147483647 - 8) / 10 = 214748363, which is smaller, so the result
        // saturates.
        if (saturated || value > (limit - digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 + digit;
    }
    if (saturated) value = limit;
    // Negating in the unsigned type lets the magnitude 2147483648 become the int32_t minimum
    // without signed overflow.
    return negative ? Int(U(0) - value) : Int(value);
}

template <typename Int>
Int integerOf(const Value& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
        // Unsigned values are fetched as uint64_t, so one above the int64_t maximum saturates high
        // instead of turning negative.
        const long double d = v.is_number_unsigned() ? (long double)v.get<uint64_t>() : (long double)v.get<int64_t>();
        if (d > (long double)std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
        if (d < (long double)std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
        return Int(d);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // NaN fails both comparisons below and would reach the cast, which is undefined for it.
        if (std::isnan(d)) return 0;
        // The comparison includes equality because the int64_t maximum rounds up to 2^63 as a
        // double, a value the cast could not hold. Infinities saturate here as well.
        if (d >= (double)std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
        if (d <= (double)std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
        return Int(d);
    }
    if (v.is_string()) return leadingInteger<Int>(v.get_ref<const std::string&>());
    return 0;
}

}  // namespace

std::string describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::string: return value.get<std::string>();
        case Value::value_t::null: return "<null>";
        case Value::value_t::boolean: return value.get<bool>() ? "1" : "0";
        case Value::value_t::number_integer: return std::to_string(value.get<int64_t>());
        case Value::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case Value::value_t::number_float: return describeNumber(value.get<double>());
        case Value::value_t::object:
        case Value::value_t::array: {
            std::string out;
            describeInto(value, out, 0, false);
            return out;
        }
        default: return "(null)";
    }
}

std::string describe(const Value* value) { return value ? describe(*value) : "(null)"; }

// The pointer leads into dict itself. An ordered dictionary keeps its entries in a vector, so
// adding or erasing a key can leave the pointer dangling; use it before changing dict.
const Value* find(const Value& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

std::string describeKey(const Value& dict, std::string_view key) { return describe(find(dict, key)); }

int32_t intValue(std::string_view text) { return leadingInteger<int32_t>(text); }
int64_t integerValue(std::string_view text) { return leadingInteger<int64_t>(text); }

double doubleValue(std::string_view text) {
    // strtod needs a terminating NUL, which a string_view does not promise, hence the copy.
    std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    // Unlike the integer readings, a number too large does not saturate: "1e999" becomes infinity
    // and reads 0, as do "inf" and "nan".
    if (end == begin || !std::isfinite(d)) return 0;
    return d;
}

int32_t intValue(const Value& value) { return integerOf<int32_t>(value); }
int64_t integerValue(const Value& value) { return integerOf<int64_t>(value); }

double doubleValue(const Value& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return doubleValue(value.get_ref<const std::string&>());
    return 0;
}

// Looks at one character only: " -007" stops at 7 and is true, "0.5" stops at the point and is
// false, and "000" runs out of text and is false.
bool boolValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isWhitespaceByte(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Stricter on texts than boolValue: "T" and "2" are true there but false here. Numbers keep the
// non-zero rule, so the number 2 is true while the text "2" is not.
bool safeBool(const Value& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string t = toLowerAscii(trim(value.get_ref<const std::string&>()));
        if (t == "true" || t == "yes") return true;
        return intValue(t) == 1;
    }
    return false;
}

}  // namespace base

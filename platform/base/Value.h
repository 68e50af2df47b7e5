#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace base {

// The dynamic value of every dictionary and array exchanged with servers, the page
// and property lists: null, bool, integer, real, text, array, dictionary.
// Dictionaries keep their insertion order, so tests see a stable order.
using Value = nlohmann::ordered_json;

// The text form of a value, as "%@" writes it: a text stays itself, a number its
// decimal text (an integral real without ".0"), true/false "1"/"0", a JSON null
// "<null>", a missing value (nullptr) "(null)". Arrays and dictionaries are written
// in the old property-list description style, never as JSON.
std::string describe(const Value& value);
std::string describe(const Value* value);
// describe() of dict[key]; "(null)" when dict is not a dictionary or lacks the key.
std::string describeKey(const Value& dict, std::string_view key);
// The value of dict[key], or nullptr when dict is not a dictionary or lacks it.
const Value* find(const Value& dict, std::string_view key);

// Leading-number readings of a text: skip leading white space, an optional sign,
// then digits; anything else ends the number; no digits reads 0.
int32_t intValue(std::string_view text);      // saturates at the 32-bit limits
int64_t integerValue(std::string_view text);  // saturates at the 64-bit limits
double doubleValue(std::string_view text);    // leading decimal number, else 0
// The same readings of a value: numbers convert (reals truncate), texts parse,
// true/false read 1/0, everything else reads 0.
int32_t intValue(const Value& value);
int64_t integerValue(const Value& value);
double doubleValue(const Value& value);

// A text's truth: after white space, a sign and leading zeros, the first character
// is one of Y y T t 1-9.
bool boolValue(std::string_view text);
// A forgiving truth of a value: true; a non-zero number; a text that trimmed and in
// any case is "true" or "yes", or whose integer value is exactly 1 ("2" is false).
bool safeBool(const Value& value);

// A text converts to a Value too; these overloads keep text calls unambiguous.
inline int32_t intValue(const std::string& text) { return intValue(std::string_view(text)); }
inline int32_t intValue(const char* text) { return intValue(std::string_view(text)); }
inline int64_t integerValue(const std::string& text) { return integerValue(std::string_view(text)); }
inline int64_t integerValue(const char* text) { return integerValue(std::string_view(text)); }
inline double doubleValue(const std::string& text) { return doubleValue(std::string_view(text)); }
inline double doubleValue(const char* text) { return doubleValue(std::string_view(text)); }
inline bool boolValue(const std::string& text) { return boolValue(std::string_view(text)); }
inline bool boolValue(const char* text) { return boolValue(std::string_view(text)); }

}  // namespace base

/*
 * Reads typed values out of parsed JSON in two steps: a look-up gives a pointer to the value or
 * nullptr, then the getter converts it or falls back to its default. Text getters go through
 * lookUpPath, the other path getters through lookUp; those for numbers and truth values also pass
 * the result through numeric, which rejects blanks and containers. The pointers lead into the
 * caller's dictionary and do not leave this code: getters return copies.
 */
#include "props/core/ZYRSafe.h"

#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"
#include "props/core/ZYRExend.h"
#include "props/core/ZYRGeneral.h"

namespace {

// Trimming decides only whether the key is blank; the look-up then uses the key as given, outer
// spaces included.
bool isBlankKey(std::string_view key) { return ZYRGeneral::zyr_trim(key).empty(); }

// The value at a key of the getters of numbers, dictionaries, arrays and truths.
const base::Value* lookUp(const base::Value& dict, std::string_view key) {
    if (isBlankKey(key) || !dict.is_object()) return nullptr;
    return base::Json::atPath(dict, key);
}

// The value at a key path of the text getters.
const base::Value* lookUpPath(const base::Value& dict, std::string_view keyPath) {
    if (isBlankKey(keyPath) || !dict.is_object() || dict.empty() || base::hasPrefix(keyPath, "@")) return nullptr;
    return base::Json::atPath(dict, keyPath);
}

// A number's value, or the leading number of a non-blank text; nothing else reads.
const base::Value* numeric(const base::Value* value) {
    // zyr_isValidObject is true for a value that cannot be used, so this rejects missing, null and
    // blank values and makes the dereference below possible.
    if (ZYRExend::zyr_isValidObject(value)) return nullptr;
    return value->is_number() || value->is_boolean() || value->is_string() ? value : nullptr;
}

}  // namespace

std::string ZYRSafe::zyr_safeStringForKeyPath(const base::Value& dict, std::string_view keyPath) {
    return ZYRExend::zyr_safeString(lookUpPath(dict, keyPath));
}

std::string ZYRSafe::zyr_safeOriginStringForKeyPath(const base::Value& dict, std::string_view keyPath) {
    const base::Value* value = lookUpPath(dict, keyPath);
    // The number 5 gives "" here, whereas zyr_safeStringForKeyPath gives "5".
    return value && value->is_string() ? value->get<std::string>() : "";
}

std::string ZYRSafe::zyr_safeStringTrim(const base::Value& dict, std::string_view keyPath) {
    return ZYRGeneral::zyr_trim(zyr_safeStringForKeyPath(dict, keyPath));
}

int32_t ZYRSafe::zyr_safeIntForKeyPath(const base::Value& dict, std::string_view key) {
    const base::Value* value = numeric(lookUp(dict, key));
    return value ? base::intValue(*value) : 0;
}

float ZYRSafe::zyr_safeFloatForKeyPath(const base::Value& dict, std::string_view key) {
    // The value is read as a double and then narrowed, so digits beyond float precision are lost.
    return static_cast<float>(zyr_safeDoubleForKeyPath(dict, key));
}

double ZYRSafe::zyr_safeDoubleForKeyPath(const base::Value& dict, std::string_view key) {
    const base::Value* value = numeric(lookUp(dict, key));
    return value ? base::doubleValue(*value) : 0;
}

std::string ZYRSafe::zyr_safeFloatString2DecimalForKeyPath(const base::Value& dict, std::string_view key) {
    // The rounding to float comes before formatting: 16777217 prints as "16777216.00". A missing
    // value prints as "0.00".
    return base::format("%.02f", static_cast<double>(zyr_safeFloatForKeyPath(dict, key)));
}

base::Value ZYRSafe::zyr_safeDictionaryForKeyPath(const base::Value& dict, std::string_view key) {
    const base::Value* value = lookUp(dict, key);
    return value && value->is_object() ? *value : base::Value::object();
}

base::Value ZYRSafe::zyr_safeArrayForKeyPath(const base::Value& dict, std::string_view key) {
    const base::Value* value = lookUp(dict, key);
    return value && value->is_array() ? *value : base::Value::array();
}

base::Value ZYRSafe::zyr_safeMutableArrayAllKey(const base::Value& dict, std::string_view key) {
    base::Value dictionaries = base::Value::array();
    const base::Value* value = lookUp(dict, key);
    if (!value || !value->is_array()) return dictionaries;
    for (const base::Value& element : *value) {
        // With [{"a":1}, 5, {"b":2}] the result holds two elements, so its indexes need not match
        // those of the source array.
        if (element.is_object()) dictionaries.push_back(element);
    }
    return dictionaries;
}

bool ZYRSafe::zyr_safeBoolForKeyPath(const base::Value& dict, std::string_view key, bool fallback) {
    const base::Value* value = numeric(lookUp(dict, key));
    // The fallback covers only values that numeric rejects; a stored 0 is still false when the
    // fallback is true.
    return value ? base::safeBool(*value) : fallback;
}

base::Value ZYRSafe::zyr_deleteEmptyValue(const base::Value& dict) {
    base::Value kept = base::Value::object();
    if (!dict.is_object()) return kept;
    for (const auto& [key, value] : dict.items()) {
        // zyr_isEmpty also calls containers empty, so it is asked only about texts. From
        // {"a":null,"b":" ","c":0,"d":[]} the keys c and d stay. Nested dictionaries are copied
        // whole, with their own nulls.
        if (value.is_null() || (value.is_string() && ZYRGeneral::zyr_isEmpty(&value))) continue;
        kept[key] = value;
    }
    return kept;
}

std::string ZYRSafe::zyr_firstKey(const base::Value& dict) {
    // An empty dictionary has no first entry, so it must be ruled out before begin() is read.
    return dict.is_object() && !dict.empty() ? dict.begin().key() : "";
}

std::string ZYRSafe::zyr_firstValue(const base::Value& dict) {
    return dict.is_object() && !dict.empty() ? ZYRExend::zyr_safeString(&dict.begin().value()) : "";
}

bool ZYRSafe::zyr_containsObjectForKey(const base::Value& dict, std::string_view key) {
    // The pointer is tested, not the value, so a key holding JSON null still counts as present.
    return base::find(dict, key) != nullptr;
}

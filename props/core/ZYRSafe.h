#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// Typed readings of parsed JSON that never fail: a missing key, a JSON null, a
// value of the wrong kind or a receiver that is no dictionary gives the default.
// A key is blank when it is empty once trimmed; a blank key reads the default.
// Numbers, dictionaries, arrays and truth values look a key up as a dotted key
// path, except a key beginning with "@", which is one plain key; the text getters
// always take a key path (a path beginning with "@" names nothing there).
// Stateless; any thread.
class ZYRSafe {
public:
    // A number's decimal text or a text itself; "" otherwise.
    static std::string zyr_safeStringForKeyPath(const base::Value& dict, std::string_view keyPath);
    // Only a text; "" otherwise, numbers included.
    static std::string zyr_safeOriginStringForKeyPath(const base::Value& dict, std::string_view keyPath);
    // zyr_safeStringForKeyPath, trimmed.
    static std::string zyr_safeStringTrim(const base::Value& dict, std::string_view keyPath);
    // A number's value or a text's leading number; 0 otherwise.
    static int32_t zyr_safeIntForKeyPath(const base::Value& dict, std::string_view key);
    static float zyr_safeFloatForKeyPath(const base::Value& dict, std::string_view key);
    static double zyr_safeDoubleForKeyPath(const base::Value& dict, std::string_view key);
    // "%.02f" of zyr_safeFloatForKeyPath.
    static std::string zyr_safeFloatString2DecimalForKeyPath(const base::Value& dict, std::string_view key);
    // The dictionary there, else an empty one (the copy is the caller's to change).
    static base::Value zyr_safeDictionaryForKeyPath(const base::Value& dict, std::string_view key);
    // The array there, else an empty one.
    static base::Value zyr_safeArrayForKeyPath(const base::Value& dict, std::string_view key);
    // The dictionary elements of zyr_safeArrayForKeyPath, in order; other elements
    // are left out.
    static base::Value zyr_safeMutableArrayAllKey(const base::Value& dict, std::string_view key);
    // fallback for a blank value; a number's truth; a text trimmed and in any case
    // "true" or "yes", or whose integer value is exactly 1; fallback for other kinds.
    static bool zyr_safeBoolForKeyPath(const base::Value& dict, std::string_view key, bool fallback = false);
    // A copy without JSON nulls and blank texts.
    static base::Value zyr_deleteEmptyValue(const base::Value& dict);
    // The first key and the first value in the dictionary's order, as texts (a
    // value that is neither number nor text gives ""); "" for an empty dictionary.
    static std::string zyr_firstKey(const base::Value& dict);
    static std::string zyr_firstValue(const base::Value& dict);
    // Whether the dictionary holds a value (JSON null included) for the plain key.
    static bool zyr_containsObjectForKey(const base::Value& dict, std::string_view key);
};

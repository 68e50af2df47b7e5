#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// Property lists (XML and binary) as values: a dictionary becomes a Value object
// (keys in file order), an array an array, and string, integer, real and boolean
// their Value kinds. A date becomes a real number of seconds since 1970 (so dates
// compare and subtract like every other time value in the platform); data becomes
// its Base64 text; a keyed-archive UID its integer. Integers are read as signed
// 64-bit numbers.
// Reading never throws: damaged, truncated or unknown input gives no value.
class Plist {
public:
    static std::optional<Value> read(const std::filesystem::path& path);
    static std::optional<Value> parse(std::string_view bytes);

    // An XML property list of value. Nulls (and discarded values) are left out of
    // dictionaries and arrays, since property lists have no null; a null root gives
    // the empty text. Binary values are written as data.
    static std::string writeXml(const Value& value);
};

}  // namespace base

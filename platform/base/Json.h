#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// JSON reading and writing for outside input: nothing here throws. A parse that
// fails gives no value; callers take their refusal path.
class Json {
public:
    // The deepest nesting of objects and arrays that reading accepts; deeper text is
    // refused as unreadable. Copying, comparing and describing a value recurse once
    // per level, so a text nested tens of thousands deep would overflow the stack of
    // whatever reads it. Real messages and replies nest a few levels.
    static constexpr size_t kMaxNestingDepth = 128;

    // Parses a JSON object or array (any value when allowFragments). Invalid UTF-8
    // inside the text, or nesting deeper than kMaxNestingDepth, fails the parse.
    static std::optional<Value> parse(std::string_view text, bool allowFragments = false);
    // As parse(), but invalid UTF-8 bytes are replaced by U+FFFD instead of failing.
    static std::optional<Value> parseLenient(std::string_view text, bool allowFragments = false);

    // Compact JSON ("{}" is two bytes), non-ASCII written as UTF-8. Invalid UTF-8 in
    // a text is replaced, never thrown.
    static std::string writeCompact(const Value& value);
    // Indented JSON, same rules.
    static std::string writePretty(const Value& value);

    // The value at a dotted key path ("a.b"); a path that starts with "@" is one plain
    // key. nullptr when any step is missing or not a dictionary.
    static const Value* atPath(const Value& root, std::string_view keyPath);

    // Model-field readings, for mapping replies onto models:
    // a text stays itself, a number its decimal text, a bool "1"/"0"; null, missing
    // and containers give no value (which is not the empty text).
    static std::optional<std::string> text(const Value* value);
    // A number (truncated), a bool, or a text's leading integer; else 0.
    static int64_t integer(const Value* value);
    static double real(const Value* value);
    // The dictionary or array at key, or an empty one of that kind.
    static const Value& object(const Value& dict, std::string_view key);
    static const Value& array(const Value& dict, std::string_view key);
};

}  // namespace base

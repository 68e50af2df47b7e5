#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// The non-lossy 7-bit text encoding: ASCII stays itself, a backslash is written
// as two backslashes, and every other character as one "\uXXXX" escape per UTF-16
// unit (upper-case hexadecimal; a character outside the basic plane gives its
// surrogate pair), so any text survives a 7-bit channel and comes back whole.
class NonLossyAscii {
public:
    // UTF-8 text to its escaped form (invalid UTF-8 is first mended).
    static std::string encode(std::string_view text);
    // The escaped form to UTF-8 text; none for a byte outside ASCII, a backslash
    // that starts no escape, an escape without four hexadecimal digits, or a
    // surrogate without its partner.
    static std::optional<std::string> decode(std::string_view escaped);
};

}  // namespace base

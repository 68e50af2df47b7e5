#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Standard Base64 (RFC 4648 alphabet with "+", "/" and "=" padding).
class Base64 {
public:
    // One unbroken line.
    static std::string encode(std::string_view bytes);
    // Lines of 64 characters joined by CR LF, between lines only (none after the
    // last): the form the channel server's request decoder reads.
    static std::string encodeLines64(std::string_view bytes);
    // The strict decoder: the text must be whole 4-character groups of the
    // alphabet with canonical padding ("=" only at the end, unused bits zero).
    // Line breaks, blanks or any other character make it fail.
    static std::optional<std::string> decodeStrict(std::string_view text);
};

}  // namespace base

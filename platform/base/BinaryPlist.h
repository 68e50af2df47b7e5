#pragma once

#include <optional>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// The reader of binary property lists ("bplist00"), as Plist gives them: every
// offset, length and object reference is checked against the input before it is
// followed, nesting is bounded, and the values a list may build (an object can be
// referred to many times) are bounded by a budget in proportion to the input, so
// damaged or hostile input gives no value instead of aborting, recursing without
// end or exhausting memory. Dictionary keys must be texts without a NUL character
// (a key ends at one wherever lists are written or read as C text).
class BinaryPlist {
public:
    static bool isBinary(std::string_view bytes);
    static std::optional<Value> parse(std::string_view bytes);
};

}  // namespace base

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// What a script engine makes of the single-quoted string literal that follows
// prefix (which ends with the opening quote) at the start of script: its text, and
// whether the literal ends exactly at the script's final "')". No value when the
// script does not start with prefix or the literal is malformed.
std::optional<std::string> singleQuotedLiteral(const std::string& script, std::string_view prefix,
                                               bool* endsAtTheEnd);

}  // namespace testsupport

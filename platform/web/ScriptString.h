#pragma once

#include <string>
#include <string_view>

namespace web {

// The text as the body of a single-quoted script string, for scripts a web view
// evaluates: the script engine turns the literal back into exactly this text, and
// nothing in it can end the string (quotes, backslashes, line breaks and the line
// and paragraph separators are escaped).
std::string escapeForSingleQuotes(std::string_view text);

}  // namespace web

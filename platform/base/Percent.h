#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Percent-encoding of UTF-8 text. Every byte the set does not keep becomes "%"
// and two upper-case hexadecimal digits; letters outside ASCII are escaped byte by
// byte unless the set says otherwise.

std::string percentEncode(std::string_view text, const std::function<bool(unsigned char)>& keep);

// The platform's URL-query set, applied to a whole URL text with its query: ASCII
// letters and digits and !$&'()*+,-./:;=?@_~ stay; everything else is escaped.
std::string encodeUrlQuery(std::string_view text);
// Form values and path segments keep only the RFC 3986 unreserved characters
// (A-Z a-z 0-9 - . _ ~); a space becomes %20.
std::string encodeFormValue(std::string_view text);
std::string encodePathSegment(std::string_view text);
// The old "escape what a URL may not hold, plus !*'();:@&=+$,/?%#[]" rule: that
// leaves the unreserved characters only.
std::string encodeNotAllowedInUrl(std::string_view text);
// Escapes exactly these 29 characters and nothing else (letters outside ASCII
// stay): ? ! @ # $ ^ & % * + , : ; = ' " ` < > ( ) [ ] { } / \ | and space.
std::string encodeChars29(std::string_view text);

// Replaces each "%" and two hexadecimal digits (either case) by its byte. A "%"
// without two digits, or a result that is not valid UTF-8, gives nullopt. "+"
// stays "+".
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace base

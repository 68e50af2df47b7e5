#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// HTTP header fields in the order they were set or received. Names compare
// without regard to case, as HTTP says.
using Headers = std::vector<std::pair<std::string, std::string>>;

// The value of every field named name, joined with ", " (how HTTP combines repeated
// fields); no value when there is no such field.
std::optional<std::string> headerValue(const Headers& headers, std::string_view name);

// Replaces the first field named name (dropping any repeats) or appends one.
void setHeaderValue(Headers& headers, std::string_view name, std::string value);

// False when a field could change how the request is framed on the wire: a name
// that is not an HTTP token, or a value holding CR, LF or NUL. Fields with an empty
// name are never sent and do not count.
bool headersAreSafe(const Headers& headers);

// True when text is a non-empty HTTP token (the characters allowed in field names
// and methods).
bool isHttpToken(std::string_view text);

}  // namespace net

/*
 * Looks up, replaces and checks header fields in a plain list, where a name may occur more than
 * once. Lookup and replacement share one comparison of names without case, and the framing check
 * builds on the token check.
 */
#include "platform/net/Headers.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace net {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && base::toLowerAscii(a) == base::toLowerAscii(b);
}

}  // namespace

std::optional<std::string> headerValue(const Headers& headers, std::string_view name) {
    std::optional<std::string> joined;
    for (const auto& [fieldName, value] : headers) {
        if (!sameName(fieldName, name)) continue;
        // The first match is taken without a separator, so a field with an empty value still
        // counts as present; "a" and then "b" give "a, b".
        if (joined) {
            *joined += ", ";
            *joined += value;
        } else {
            joined = value;
        }
    }
    return joined;
}

void setHeaderValue(Headers& headers, std::string_view name, std::string value) {
    auto first = std::find_if(headers.begin(), headers.end(),
                              [&](const auto& field) { return sameName(field.first, name); });
    if (first == headers.end()) {
        headers.emplace_back(std::string(name), std::move(value));
        return;
    }
    // The field keeps its place and the spelling of its name; only later repeats are erased.
    first->second = std::move(value);
    headers.erase(std::remove_if(first + 1, headers.end(),
                                 [&](const auto& field) { return sameName(field.first, name); }),
                  headers.end());
}

bool isHttpToken(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
        return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
    });
}

bool headersAreSafe(const Headers& headers) {
    return std::all_of(headers.begin(), headers.end(), [](const auto& field) {
        if (field.first.empty()) return true;
        // The length 3 is given because the NUL would otherwise end the set of characters early.
        return isHttpToken(field.first) && field.second.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
    });
}

}  // namespace net

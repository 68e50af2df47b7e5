/*
 * Maps UTF-8 text to ASCII and back, by way of UTF-16 units. encode() takes any input, while
 * decode() walks the escapes by position and gives up at the first one it cannot read, dropping
 * what it has decoded so far. decode() accepts more than encode() writes: lower-case digits and
 * escapes for ASCII characters pass too.
 */
#include "platform/base/NonLossyAscii.h"

#include <cstdio>

#include "platform/base/Text.h"

namespace base {
namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendEscape(std::string& out, char16_t unit) {
    // Six characters and the terminating zero; a 16-bit unit never needs more than four digits.
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    out += escape;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The unit of the "\uXXXX" escape at escaped[at], none when there is none.
std::optional<char32_t> escapeAt(std::string_view escaped, size_t at) {
    if (at + 6 > escaped.size() || escaped[at] != '\\' || escaped[at + 1] != 'u') return std::nullopt;
    char32_t unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hexDigit(escaped[i]);
        if (digit < 0) return std::nullopt;
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

}  // namespace

std::string NonLossyAscii::encode(std::string_view text) {
    std::string out;
    for (char16_t unit : utf8ToUtf16(sanitizeUtf8(text))) {
        if (unit == u'\\') {
            out += "\\\\";
        } else if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else {
            appendEscape(out, unit);
        }
    }
    return out;
}

std::optional<std::string> NonLossyAscii::decode(std::string_view escaped) {
    std::string out;
    size_t at = 0;
    while (at < escaped.size()) {
        const char c = escaped[at];
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        if (c != '\\') {
            out += c;
            ++at;
            continue;
        }
        // Comes before the escape test, so two backslashes followed by u0041 read as one backslash
        // and the plain text u0041.
        if (at + 1 < escaped.size() && escaped[at + 1] == '\\') {
            out += '\\';
            at += 2;
            continue;
        }
        const auto unit = escapeAt(escaped, at);
        // A low surrogate counts only after a high one, and the code below consumes that pair
        // together.
        if (!unit || isLowSurrogate(*unit)) return std::nullopt;
        at += 6;
        if (!isHighSurrogate(*unit)) {
            appendUtf8(out, *unit);
            continue;
        }
        const auto low = escapeAt(escaped, at);
        if (!low || !isLowSurrogate(*low)) return std::nullopt;
        at += 6;
        // Each surrogate carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
    }
    return out;
}

}  // namespace base

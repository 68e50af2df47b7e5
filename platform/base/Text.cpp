/*
 * Converts between UTF-8 and UTF-16, maps indexes between the two, and offers small string
 * helpers. Decoding rests on decodeOne(), which always advances by at least one byte, so the loops
 * over it end on any input, and which yields U+FFFD for a bad byte. Lengths, offsets and
 * conversions therefore agree on how many units a damaged text has. The helpers for searching,
 * splitting and ASCII case work on plain bytes and do not decode.
 */
#include "platform/base/Text.h"


#include "platform/base/CrashGuard.h"
#include "platform/base/Format.h"

namespace base {
namespace {

// Decodes one UTF-8 character at text[i]; returns its length in bytes (1 for an
// invalid byte, which decodes to U+FFFD).
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    const size_t left = text.size() - i;
    // Set first, so that each path that rejects the bytes returns 1 with U+FFFD already in place.
    out = 0xFFFD;
    if (c < 0x80) {
        out = c;
        return 1;
    }
    auto cont = [&](size_t k) { return k < text.size() && (b(k) & 0xC0) == 0x80; };
    // Lead bytes C0 and C1 are left out because they could only encode values below 0x80, which
    // must take one byte.
    if (c >= 0xC2 && c <= 0xDF && left >= 2 && cont(i + 1)) {
        out = char32_t(c & 0x1F) << 6 | (b(i + 1) & 0x3F);
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF && left >= 3 && cont(i + 1) && cont(i + 2)) {
        // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
        const char32_t cp = char32_t(c & 0x0F) << 12 | char32_t(b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F);
        // Refuses overlong forms and surrogates. Only the lead byte is consumed then, and its
        // continuation bytes are decoded as invalid in turn: ED A0 80 gives three U+FFFD.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            out = cp;
            return 3;
        }
        return 1;
    }
    if (c >= 0xF0 && c <= 0xF4 && left >= 4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        const char32_t cp = char32_t(c & 0x07) << 18 | char32_t(b(i + 1) & 0x3F) << 12 |
                            char32_t(b(i + 2) & 0x3F) << 6 | (b(i + 3) & 0x3F);
        // F0 80 80 80 is overlong and F4 90 80 80 would be 0x110000, past the last code point;
        // both count as invalid.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            out = cp;
            return 4;
        }
    }
    return 1;
}

bool decodesCleanly(std::string_view text, size_t i, size_t len) {
    // A decoded U+FFFD of length 1 from a non-ASCII byte is an invalid byte; a real
    // U+FFFD in the text is three bytes long.
    return !(len == 1 && static_cast<unsigned char>(text[i]) >= 0x80);
}

}  // namespace

void forEachCodePoint(std::string_view text, const std::function<void(char32_t)>& f) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        i += decodeOne(text, i, cp);
        f(cp);
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past the last code point become U+FFFD, so the output never gains an
    // invalid sequence from here.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is enough room: no character takes more UTF-16 units than it has UTF-8 bytes.
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t cp) {
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair
            // D83D DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    });
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate followed by a low one is joined. A lone half passes through
        // unchanged, and appendUtf8() turns it into U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

size_t utf16Length(std::string_view text) {
    // A plain loop: the length of every text shown is counted, some of them long.
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        i += decodeOne(text, i, cp);
        n += cp >= 0x10000 ? 2 : 1;
    }
    return n;
}

// Walks whole characters until enough units are counted, so an index inside a surrogate pair gives
// the offset after that character: for a four-byte character, indexes 1 and 2 both give 4.
size_t utf8OffsetOfUtf16Index(std::string_view text, size_t index) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size() && units < index) {
        char32_t cp;
        const size_t len = decodeOne(text, i, cp);
        units += cp >= 0x10000 ? 2 : 1;
        i += len;
    }
    return i;
}

// The offset should lie between characters: a character cut by it is counted as invalid bytes, one
// unit each.
size_t utf16IndexOfUtf8Offset(std::string_view text, size_t offset) {
    return utf16Length(text.substr(0, std::min(offset, text.size())));
}

std::string utf16Substring(std::string_view text, size_t location, size_t length) {
    const size_t textLength = utf16Length(text);
    // Subtracting from textLength, once location is known to fit, avoids the overflow that
    // location + length could have.
    if (location > textLength || length > textLength - location) {
        CrashGuard::shared().report(MisuseKind::String,
                                    format("range {%zu, %zu} out of bounds; string length %zu", location, length,
                                           textLength));
    }
    const size_t begin = utf8OffsetOfUtf16Index(text, location);
    // Reached for a reported range too if report() returns. The cap keeps a huge length from
    // wrapping the sum when location lies in the text, and it exceeds the number of units the text
    // can have, so it cuts nothing off.
    const size_t end = utf8OffsetOfUtf16Index(text, location + std::min(length, text.size() * 2 + 2));
    return std::string(text.substr(begin, end - begin));
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        const size_t len = decodeOne(text, i, cp);
        if (!decodesCleanly(text, i, len)) return false;
        i += len;
    }
    return true;
}

std::string sanitizeUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    // A guess at the room needed: each invalid byte grows to the three bytes of U+FFFD.
    out.reserve(text.size() + 8);
    forEachCodePoint(text, [&](char32_t cp) { appendUtf8(out, cp); });
    return out;
}

bool isWhitespaceByte(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

bool isWhitespace(char32_t c) {
    if (c < 0x80) return isWhitespaceByte(static_cast<unsigned char>(c));
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end) {
        char32_t cp;
        const size_t len = decodeOne(text, begin, cp);
        if (!isWhitespace(cp) || !decodesCleanly(text, begin, len)) break;
        begin += len;
    }
    while (end > begin) {
        // Steps back over continuation bytes to a possible lead byte, at most four bytes in all,
        // the longest character. For a trailing U+3000 (E3 80 80) it goes from the last 80 to E3.
        size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
        char32_t cp;
        const size_t len = decodeOne(text, start, cp);
        // The character must end exactly at end; otherwise the last byte is a stray one and stays
        // in the text.
        if (start + len != end || !isWhitespace(cp)) break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string normalizeNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a CR LF pair, so "a\r\nb\rc" becomes "a\nb\nc" with no doubled
            // break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool hasPrefix(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool hasSuffix(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap for a suffix longer than the
    // text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty from would match at pos without moving it, and the loop would never end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    // The search resumes after the match in the source text, so inserted text is not searched
    // again: replacing "aa" by "b" in "aaa" gives "ba".
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator yields the whole text as one part, for the same reason as in
    // replaceAll().
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t pos = 0;
    for (size_t hit; (hit = text.find(separator, pos)) != std::string_view::npos; pos = hit + separator.size()) {
        parts.emplace_back(text.substr(pos, hit - pos));
    }
    // The rest is added even when empty: "a,,b," split at "," gives "a", "", "b" and "".
    parts.emplace_back(text.substr(pos));
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    // Bytes of multi-byte characters lie outside A to Z, so UTF-8 text stays intact.
    for (char& c : out) if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

}  // namespace base

/*
 * Escapes text byte by byte and reverses that. The encoders differ only in the predicate they pass
 * to percentEncode(), which says what bytes stay as they are. percentDecode() works without such a
 * set: it undoes any valid escape and checks the finished bytes as UTF-8.
 */
#include "platform/base/Percent.h"

#include "platform/base/Text.h"

namespace base {

namespace {

bool isAsciiAlphanumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isUnreserved(unsigned char c) {
    return isAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// "%" is not in this set, so text that is already escaped gets escaped again: "%20" becomes
// "%2520".
bool isUrlQueryAllowed(unsigned char c) {
    return isAsciiAlphanumeric(c) || std::string_view("!$&'()*+,-./:;=?@_~").find(static_cast<char>(c)) !=
                                         std::string_view::npos;
}

// A deny list, unlike the two sets above: control bytes, "-", ".", "_", "~" and bytes from 0x80 up
// pass unescaped.
bool isNotOneOf29(unsigned char c) {
    return std::string_view("?!@#$^&%*+,:;='\"`<>()[]{}/\\| ").find(static_cast<char>(c)) == std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string percentEncode(std::string_view text, const std::function<bool(unsigned char)>& keep) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and its shift below would
        // index outside kDigits.
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 0x0F];
        }
    }
    return out;
}

std::string encodeUrlQuery(std::string_view text) {
    return percentEncode(text, isUrlQueryAllowed);
}

std::string encodeFormValue(std::string_view text) {
    return percentEncode(text, isUnreserved);
}

std::string encodePathSegment(std::string_view text) {
    return percentEncode(text, isUnreserved);
}

std::string encodeNotAllowedInUrl(std::string_view text) {
    return percentEncode(text, isUnreserved);
}

std::string encodeChars29(std::string_view text) {
    return percentEncode(text, isNotOneOf29);
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The bounds test comes first, so a "%" with fewer than two characters after it ends as -1
        // and fails; "%41" passes with i + 2 = 2 below size 3 and gives 4 * 16 + 1 = 65, "A".
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole result, since one character may be spread over several escapes, as in
    // "%C3%A9".
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace base

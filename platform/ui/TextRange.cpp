/*
 * Cuts UTF-8 text by UTF-16 ranges, turning each index into a byte offset before any bytes are
 * taken.
 */
#include "platform/ui/TextRange.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace ui {

TextRange lastCharacterRange(std::string_view text) {
    const size_t length = base::utf16Length(text);
    size_t last = 0;
    base::forEachCodePoint(text, [&](char32_t c) { last = c >= 0x10000 ? 2 : 1; });
    return {length - last, last};
}

std::string replacingRange(std::string_view text, TextRange range, std::string_view replacement) {
    const size_t begin = base::utf8OffsetOfUtf16Index(text, range.location);
    // A range whose end wraps round would land before begin; it then replaces nothing and the
    // replacement is inserted.
    const size_t end = std::max(begin, base::utf8OffsetOfUtf16Index(text, range.end()));
    std::string out(text.substr(0, begin));
    out += replacement;
    out += text.substr(end);
    return out;
}

}  // namespace ui

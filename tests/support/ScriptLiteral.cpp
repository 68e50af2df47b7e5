/*
 * Reads a script's quoted argument back into text in one left-to-right pass, giving up at anything
 * that would end the literal early.
 */
#include "tests/support/ScriptLiteral.h"

#include "platform/base/Text.h"

namespace testsupport {

std::optional<std::string> singleQuotedLiteral(const std::string& script, std::string_view prefix,
                                               bool* endsAtTheEnd) {
    if (!script.starts_with(prefix)) return std::nullopt;
    std::string out;
    for (size_t i = prefix.size(); i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\'') {
            *endsAtTheEnd = script.substr(i) == "')";
            return out;
        }
        if (c == '\n' || c == '\r') return std::nullopt;  // a raw line break ends a script string
        if (script.compare(i, 3, "\u2028") == 0 || script.compare(i, 3, "\u2029") == 0) return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= script.size()) return std::nullopt;
        switch (script[i]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'u': {
                const char32_t code = static_cast<char32_t>(std::stoul(script.substr(i + 1, 4), nullptr, 16));
                base::appendUtf8(out, code);
                // Leaves i on the last of the four hex digits; the loop's own step then moves past
                // the escape.
                i += 4;
                break;
            }
            default: out += script[i];  // \\ and \'
        }
    }
    return std::nullopt;
}

}  // namespace testsupport

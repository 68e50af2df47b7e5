/*
 * Copies the text byte by byte, replacing what would end or alter a single-quoted script literal:
 * it's becomes it\'s.
 */
#include "platform/web/ScriptString.h"

namespace web {

std::string escapeForSingleQuotes(std::string_view text) {
    constexpr std::string_view kLineSeparator = "\u2028";
    constexpr std::string_view kParagraphSeparator = "\u2029";
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kLineSeparator)) {
            out += "\\u2028";
            // The separator takes three bytes in UTF-8, so i moves on by two here and the loop's
            // ++i passes the third.
            i += kLineSeparator.size() - 1;
            continue;
        }
        if (rest.starts_with(kParagraphSeparator)) {
            out += "\\u2029";
            i += kParagraphSeparator.size() - 1;
            continue;
        }
        switch (text[i]) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += text[i];
        }
    }
    return out;
}

}  // namespace web

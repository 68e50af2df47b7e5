/*
 * Implements the text helpers on top of the base and ui libraries: searching and cutting,
 * trimming, validity patterns, measuring and the look-up of replaced images. The helpers share no
 * state beyond two constant patterns. The blankness test for JSON values goes through zyr_trim, so
 * a change to trimming also changes what counts as empty.
 */
#include "props/core/ZYRGeneral.h"

#include <limits>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Pattern.h"
#include "platform/base/Text.h"
#include "platform/ui/TextLayout.h"

bool ZYRGeneral::zyr_isBeginsWith(std::string_view text, std::string_view prefix) {
    return base::hasPrefix(text, prefix);
}

bool ZYRGeneral::zyr_isEndsWith(std::string_view text, std::string_view suffix) {
    return base::hasSuffix(text, suffix);
}

std::string ZYRGeneral::zyr_replaceCharcter(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text has no occurrences to replace, so the text comes back as it was.
    return from.empty() ? std::string(text) : base::replaceAll(text, from, to);
}

std::string ZYRGeneral::zyr_trim(const base::Value* value) {
    if (!value || !value->is_string()) return "";
    return zyr_trim(value->get_ref<const std::string&>());
}

// The replacement covers the whole text, not just its ends: "a\r\nb\r\n" becomes "a\nb".
std::string ZYRGeneral::zyr_trim(std::string_view text) { return base::trim(base::replaceAll(text, "\r\n", "\n")); }

bool ZYRGeneral::zyr_isEmpty(const base::Value* value) {
    if (!value) return true;
    // Even 0 and false count as content; a filled array or object falls through to the last line
    // and counts as empty.
    if (value->is_number() || value->is_boolean()) return false;
    if (value->is_string()) return zyr_trim(value).empty();
    return true;
}

std::string ZYRGeneral::zyr_deleteSpecialCharacters(std::string_view text, const base::Value& characters) {
    std::string result(text);
    if (!characters.is_array()) return result;
    for (const base::Value& element : characters) {
        if (!element.is_string() || element.get_ref<const std::string&>().empty()) continue;
        // Each pass works on the result of the one before, so order matters: "abc" with ["b",
        // "ac"] becomes "ac", then "".
        result = base::replaceAll(result, element.get_ref<const std::string&>(), "");
    }
    return result;
}

std::string ZYRGeneral::zyr_getSubstringFrom(std::string_view text, size_t from, size_t to) {
    // The positions are unsigned, so to - from would wrap to a huge length if to were smaller.
    if (to <= from) return "";
    return base::utf16Substring(text, from, to - from);
}

std::string ZYRGeneral::zyr_appendString(std::string_view text, const std::optional<std::string>& suffix) {
    std::string result(text);
    if (suffix) result += *suffix;
    return result;
}

std::string ZYRGeneral::zyr_removeSubString(std::string_view text, std::string_view part) {
    std::string result(text);
    if (part.empty()) return result;
    // Only the first match goes: "abcabc" without "bc" gives "aabc".
    if (size_t at = result.find(part); at != std::string::npos) result.erase(at, part.size());
    return result;
}

bool ZYRGeneral::zyr_isValidEmail(std::string_view text) {
    static const base::Pattern kPattern(R"([A-Z0-9a-z\._%+-]+@([A-Za-z0-9-]+\.)+[A-Za-z]{2,4})");
    return kPattern.matchesWhole(text);
}

bool ZYRGeneral::zyr_isValidUrl(std::string_view text) {
    static const base::Pattern kPattern(R"([a-zA-z]+://[^\s]*)");
    return kPattern.matchesWhole(text);
}

std::optional<std::string> ZYRGeneral::zyr_getStringFromData(std::string_view bytes) {
    if (!base::isValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
}

size_t ZYRGeneral::zyr_unicodeLengthOfString(std::string_view text) {
    size_t units = 0;
    // "abc" gives 3, and (3 + 1) / 2 = 2. A character outside the basic plane is two UTF-16 units,
    // so it adds 4 and has length 2.
    for (char16_t unit : base::utf8ToUtf16(text)) units += unit <= 127 ? 1 : 2;
    return (units + 1) / 2;
}

ui::Size ZYRGeneral::zyr_sizeForFont(std::string_view text, const std::optional<ui::Font>& font, ui::Size bound,
                                     ui::LineBreakMode mode) {
    ui::TextLayout layout(text, font.value_or(ui::Font::systemFont(12)));
    layout.setWidth(bound.width);
    if (mode != ui::LineBreakMode::WordWrapping) layout.setLineBreakMode(mode);
    ui::Size size = layout.size();
    // The width already went into the layout, so only the height is cut to the bound.
    if (size.height > bound.height) size.height = bound.height;
    return size;
}

double ZYRGeneral::zyr_heightForFont(std::string_view text, const ui::Font& font, double width) {
    // The largest float stands for no limit, so the height is not cut in practice.
    const ui::Size bound{width, std::numeric_limits<float>::max()};
    return zyr_sizeForFont(text, font, bound, ui::LineBreakMode::WordWrapping).height;
}

ui::Size ZYRGeneral::sizeWithString(std::string_view text, const ui::Font& font) {
    return ui::TextLayout::sizeOfLine(text, font);
}

std::string ZYRGeneral::zyr_getUpdateImageStr(std::string_view imagePath) {
    // The name below starts at index 1 or later, and substr throws when that lies past the end, as
    // it would for an empty path.
    if (imagePath.empty()) return "";
    // The part after the last "/", searched from the end down to the second
    // character; a path without one loses its first character.
    size_t slash = imagePath.rfind('/');
    if (slash == std::string_view::npos) slash = 0;
    const std::string_view name = imagePath.substr(slash + 1);
    // "luck/img_luck" gives the name "img_luck" and the marker "__img_luck".
    const std::string marker = "__" + std::string(name);
    const std::filesystem::path documents = base::AppData::documents();
    for (const std::string& subPath : base::Files::listRecursive(documents)) {
        // The marker may stand anywhere in the relative path, so a file such as "7__img_luck.png"
        // matches without its extension being known.
        if (base::contains(subPath, marker)) return (documents / subPath).string();
    }
    return std::string(imagePath);
}

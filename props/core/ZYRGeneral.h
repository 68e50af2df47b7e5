#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

// Text helpers of the props SDK. Positions and lengths count UTF-16 units. Stateless;
// the measuring helpers use the calling thread's text context, the rest any thread.
class ZYRGeneral {
public:
    static bool zyr_isBeginsWith(std::string_view text, std::string_view prefix);
    static bool zyr_isEndsWith(std::string_view text, std::string_view suffix);
    // Every occurrence of from replaced by to.
    static std::string zyr_replaceCharcter(std::string_view text, std::string_view from, std::string_view to);
    // "" for anything but a text; otherwise CR LF becomes LF, then white space and line
    // breaks go from both ends.
    static std::string zyr_trim(const base::Value* value);
    static std::string zyr_trim(std::string_view text);
    // True for a missing value, JSON null, a container and a text that is empty once
    // trimmed; false for a number.
    static bool zyr_isEmpty(const base::Value* value);
    static bool zyr_isNotEmpty(const base::Value* value) { return !zyr_isEmpty(value); }
    // The text with every occurrence of each text of the array removed, in array
    // order; the text unchanged when the argument is not an array.
    static std::string zyr_deleteSpecialCharacters(std::string_view text, const base::Value& characters);
    // The units from `from` up to, not including, `to` (clamped to the text).
    static std::string zyr_getSubstringFrom(std::string_view text, size_t from, size_t to);
    // text followed by suffix; text itself when suffix is missing or empty.
    static std::string zyr_appendString(std::string_view text, const std::optional<std::string>& suffix);
    // The text without the first occurrence of part.
    static std::string zyr_removeSubString(std::string_view text, std::string_view part);
    static bool zyr_isValidEmail(std::string_view text);
    // The whole text matches "[a-zA-z]+://[^\s]*" (the second range runs from "A"
    // to "z" and so also admits the six characters between "Z" and "a").
    static bool zyr_isValidUrl(std::string_view text);
    // The bytes as a text; no value when they are not valid UTF-8.
    static std::optional<std::string> zyr_getStringFromData(std::string_view bytes);
    // Display length in double-width units: ASCII counts 1, every other UTF-16 unit
    // 2, halved and rounded up.
    static size_t zyr_unicodeLengthOfString(std::string_view text);

    // The size of the text set in font (the 12-point system font when none) within
    // bound, wrapping at its width; the line-break mode is applied when it is not
    // word wrapping. The platform's text layout measures in whole points.
    static ui::Size zyr_sizeForFont(std::string_view text, const std::optional<ui::Font>& font, ui::Size bound,
                                    ui::LineBreakMode mode);
    // The height of zyr_sizeForFont at width with no height bound, word wrapping.
    static double zyr_heightForFont(std::string_view text, const ui::Font& font, double width);
    // The size of text on one line in font, each side rounded up to a whole point.
    static ui::Size sizeWithString(std::string_view text, const ui::Font& font);

    // The path of a server-replaced image for an image path of the props bundle
    // ("luck/img_luck"): the first file below the Documents folder, in listing
    // order, whose path holds "__" and the path's last component; the path itself
    // when there is none.
    static std::string zyr_getUpdateImageStr(std::string_view imagePath);
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// A range of a text in UTF-16 units, as the platform counts characters.
struct TextRange {
    size_t location = 0;
    size_t length = 0;

    size_t end() const { return location + length; }
    bool contains(size_t index) const { return index >= location && index < end(); }
    bool operator==(const TextRange&) const = default;
};

// The range of the text's last character (two units for one outside the basic
// plane); empty at 0 for an empty text.
TextRange lastCharacterRange(std::string_view text);
// The text with the range (clamped to it) replaced by replacement.
std::string replacingRange(std::string_view text, TextRange range, std::string_view replacement);

}  // namespace ui

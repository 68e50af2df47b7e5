#pragma once

#include <optional>
#include <string>
#include <string_view>

// The emoji keyboard's text conversions between an emoji's escaped code
// ("\uD83D\uDE20", one escape per UTF-16 unit) and its characters, on the
// non-lossy ASCII encoding. Class operations only.
class JVEmojiString {
public:
    // The characters of an escaped code; none when the code does not decode.
    static std::optional<std::string> emojiImage(std::string_view code);
    // The escaped code of the characters.
    static std::string emojiText(std::string_view characters);
};

#pragma once

#include <optional>
#include <string>

// One emoji of the emoji keyboard: the characters it inserts and the escaped code
// ("\uD83D\uDE20") it was made from. image is none when the code does not decode.
class JVEmoji {
public:
    JVEmoji(std::string text, std::optional<std::string> image) : text(std::move(text)), image(std::move(image)) {}

    std::string text;
    std::optional<std::string> image;
};

#pragma once

#include <string>

namespace ui {
class Font;
}

// The height a label needs. Class operations only; main queue.
class JVLabelHeight {
public:
    // The height of a label of that width, text and font, with any number of
    // lines, sized to fit.
    static double getLabelHeightByWidth(double width, const std::string& title, const ui::Font& font);
};

#pragma once

#include <string_view>

namespace ui {

// An RGBA colour, components 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 0;

    static Color rgb(int red, int green, int blue, double alpha = 1.0) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    static Color white(double alpha = 1.0) { return {1, 1, 1, alpha}; }
    static Color black(double alpha = 1.0) { return {0, 0, 0, alpha}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color systemRed() { return rgb(255, 59, 48); }
    static Color systemGray() { return rgb(142, 142, 147); }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    // "#RRGGBB", "0xRRGGBB" or "RRGGBB" (trimmed, any case); anything else is clear.
    static Color fromHex(std::string_view text, double alpha = 1.0);
    // 0xAARRGGBB or 0xRRGGBB: alpha from the top byte when it is not 0, else 1.
    static Color fromHexValue(unsigned value);

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    bool operator==(const Color&) const = default;
};

}  // namespace ui

/*
 * Reads colours from hex text or packed integers, with red, green and blue in 8 bits each, red
 * highest.
 */
#include "platform/ui/Color.h"

#include "platform/base/Text.h"

namespace ui {

Color Color::fromHex(std::string_view text, double alpha) {
    std::string s = base::toUpperAscii(base::trim(text));
    // Upper-casing beforehand lets this match "0x" too.
    if (base::hasPrefix(s, "0X")) s = s.substr(2);
    if (base::hasPrefix(s, "#")) s = s.substr(1);
    if (s.size() != 6) return clear();
    unsigned value = 0;
    for (char ch : s) {
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return clear();
        value = value * 16 + unsigned(digit);
    }
    return rgb(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF), alpha);
}

Color Color::fromHexValue(unsigned value) {
    const unsigned alphaByte = value >> 24 & 0xFF;
    // A top byte of 0 means opaque: 0x00FF0000 is solid red, while 0x80FF0000 has alpha 128/255,
    // about 0.5.
    return rgb(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF), alphaByte ? alphaByte / 255.0 : 1.0);
}

}  // namespace ui

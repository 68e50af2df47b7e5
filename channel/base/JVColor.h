#pragma once

#include "platform/ui/Color.h"

// Colours of the channel screens from short codes. Class operations only.
class JVColor {
public:
    // 0xRGB: each of the three 4-bit parts / 15; bits above them are not read.
    static ui::Color fromShortHexValue(unsigned value, double alpha = 1.0);
};

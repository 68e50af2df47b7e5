/*
 * Expands short colour codes: 0xF80 gives red 15/15 = 1, green 8/15 ≈ 0.53, blue 0.
 */
#include "channel/base/JVColor.h"

ui::Color JVColor::fromShortHexValue(unsigned value, double alpha) {
    return {(value >> 8 & 0xF) / 15.0, (value >> 4 & 0xF) / 15.0, (value & 0xF) / 15.0, alpha};
}

/*
 * Checks how a twelve-bit colour number becomes red, green, blue and alpha parts between 0 and 1,
 * with alpha passed separately.
 */
#include <gtest/gtest.h>

#include "channel/base/JVColor.h"

TEST(JVColorTest, ShortHexValueReadsEachFourBitPartOverFifteen) {
    struct Case {
        unsigned value;
        double alpha;
        ui::Color expected;
    };
    // Each hex digit is divided by 15, so F gives exactly 1. 0x5A3 splits into 5, 10 and 3, which
    // gives 1/3, 2/3 and 0.2.
    const Case cases[] = {
        {0xF00, 1, {1, 0, 0, 1}},
        {0x0F0, 0.5, {0, 1, 0, 0.5}},
        {0x00F, 1, {0, 0, 1, 1}},
        {0x5A3, 1, {5 / 15.0, 10 / 15.0, 3 / 15.0, 1}},
        {0x1FFF, 1, {1, 1, 1, 1}},  // bits above the twelve are not read
    };
    for (const Case& c : cases) {
        const ui::Color color = JVColor::fromShortHexValue(c.value, c.alpha);
        EXPECT_DOUBLE_EQ(color.r, c.expected.r) << std::hex << c.value;
        EXPECT_DOUBLE_EQ(color.g, c.expected.g) << std::hex << c.value;
        EXPECT_DOUBLE_EQ(color.b, c.expected.b) << std::hex << c.value;
        EXPECT_DOUBLE_EQ(color.a, c.expected.a) << std::hex << c.value;
    }
    EXPECT_EQ(JVColor::fromShortHexValue(0xF00).a, 1) << "alpha 1 unless given";
}

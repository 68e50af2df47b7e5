/*
 * Checks how fonts are found by name, what replaces a missing one, and how their metrics behave.
 * The expected families are DejaVu and WenQuanYi Micro Hei, so the tests depend on these being
 * installed on the machine.
 */
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include "platform/base/Text.h"

namespace {

using ui::Font;
using ui::FontWeight;

TEST(FontTest, SystemFontDrawsLatinAndChineseFromInstalledFamilies) {
    const Font font = Font::systemFont(17);
    EXPECT_TRUE(base::contains(font.family(), "DejaVu Sans"));
    EXPECT_TRUE(base::contains(font.family(), "WenQuanYi Micro Hei"));
    // A system font carries no requested name, unlike a font made by name.
    EXPECT_EQ(font.name(), "");
    EXPECT_EQ(font.pointSize(), 17);
    EXPECT_EQ(font.weight(), FontWeight::Regular);
    EXPECT_EQ(Font::boldSystemFont(20).weight(), FontWeight::Bold);
    EXPECT_EQ(Font::systemFont(17, FontWeight::Heavy).weight(), FontWeight::Heavy);
}

TEST(FontTest, NamedFontsResolveThroughInstalledFamilies) {
    struct Case {
        const char* name;
        bool found;
        const char* family;  // the first family of the list
        FontWeight weight;
    };
    const Case cases[] = {
        {"DejaVu Serif", true, "DejaVu Serif", FontWeight::Regular},
        {"dejavuserif", true, "DejaVu Serif", FontWeight::Regular},  // case and blanks do not matter
        {"DejaVuSans-Bold", true, "DejaVu Sans", FontWeight::Bold},  // a style suffix gives the weight
        {"DejaVuSans-Medium", true, "DejaVu Sans", FontWeight::Medium},
        {"FZCuYuan-M03S", false, "", FontWeight::Regular},
        {"Helvetica", false, "", FontWeight::Regular},
        {"", false, "", FontWeight::Regular},
    };
    for (const auto& c : cases) {
        const auto font = Font::named(c.name, 16);
        // Stops at the first wrong outcome; names expected to be missing then leave the loop body
        // at the next line.
        ASSERT_EQ(font.has_value(), c.found) << c.name;
        if (!font) continue;
        EXPECT_TRUE(base::hasPrefix(font->family(), c.family)) << c.name << ": " << font->family();
        EXPECT_TRUE(base::contains(font->family(), "WenQuanYi Micro Hei")) << "CJK fallback for " << c.name;
        EXPECT_EQ(font->weight(), c.weight) << c.name;
        // The name stays as it was asked for: "dejavuserif" is kept although the family resolved
        // to "DejaVu Serif".
        EXPECT_EQ(font->name(), c.name);
        EXPECT_EQ(font->pointSize(), 16);
    }
}

TEST(FontTest, NamedOrSystemFallsBackKeepingTheAskedWeight) {
    // The weight is taken from the suffix even though the system font stands in for the family.
    EXPECT_EQ(Font::namedOrSystem("PingFangSC-Medium", 14), Font::systemFont(14, FontWeight::Medium));
    // "M03S" names no weight, so the result is the regular system font.
    EXPECT_EQ(Font::namedOrSystem("FZCuYuan-M03S", 18), Font::systemFont(18));
    EXPECT_EQ(Font::namedOrSystem("DejaVu Serif", 18), *Font::named("DejaVu Serif", 18));
}

TEST(FontTest, MetricsAreInPointsAndScaleWithTheSize) {
    const Font small = Font::systemFont(17), large = small.withSize(34);
    EXPECT_EQ(large.family(), small.family());
    EXPECT_GT(small.ascender(), 0);
    EXPECT_LT(small.descender(), 0);
    // The descender is negative, so subtracting it adds its depth: 16 and -4 would need a line of
    // at least 20. The 0.01 absorbs rounding.
    EXPECT_GE(small.lineHeight(), small.ascender() - small.descender() - 0.01);
    // About 1.2 em for the sans family, whatever the screen's resolution.
    EXPECT_GT(small.lineHeight(), 17);
    EXPECT_LT(small.lineHeight(), 17 * 1.5);
    // Doubling from 17 to 34 points should double the metrics; the tolerance of 0.1 leaves room
    // for rounding in the font measurements.
    EXPECT_NEAR(large.lineHeight(), 2 * small.lineHeight(), 0.1);
    EXPECT_NEAR(large.descender(), 2 * small.descender(), 0.1);
}

}  // namespace

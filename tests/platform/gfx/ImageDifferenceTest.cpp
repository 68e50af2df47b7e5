/*
 * Checks gfx::ImageDifference on small Cairo pictures painted in memory. Each test starts from two
 * equal grey pictures, paints patches into the second only, and compares what first() reports with
 * the patch's edges and colours. One test runs a table of patches against tolerance and block
 * size, the other has two patches and restricts the search to given boxes.
 */
#include "platform/gfx/ImageDifference.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <optional>

namespace {

// A 64 x 48 picture of one grey, with rectangles of other colours painted in.
class Picture {
public:
    Picture() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48)) { fill(0, 0, 64, 48, 0x808080); }
    ~Picture() { cairo_surface_destroy(surface_); }
    // Each picture owns its surface, and a copy would destroy the same surface twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Whole-number edges keep the patch free of blended border pixels, so a patch holds exactly
    // rgb. Returns the picture so that fills can be chained.
    Picture& fill(int x, int y, int width, int height, uint32_t rgb) {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
        cairo_destroy(cr);
        return *this;
    }
    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
};

}  // namespace

TEST(ImageDifferenceTest, FindsTheFirstDifferenceWholeWithinItsToleranceAndBlock) {
    struct Case {
        const char* what;
        int x, y, width, height;  // the patch painted into the second picture
        uint32_t rgb;
        int tolerance, block;
        std::optional<gfx::ImageDifference::Box> found;
    };
    // Boxes end one past the last pixel: 10 + 30 gives 40. With tolerance 16, grey 0x8a is 10
    // levels from 0x80 and passes as equal, while 0x91 is 17 away and counts.
    const Case cases[] = {
        {"a black patch", 10, 20, 30, 6, 0x000000, 16, 3, gfx::ImageDifference::Box{10, 20, 40, 26}},
        {"a patch within the tolerance", 10, 20, 30, 6, 0x8a8a8a, 16, 3, std::nullopt},
        {"one level past it", 10, 20, 30, 6, 0x919191, 16, 1, gfx::ImageDifference::Box{10, 20, 40, 26}},
        {"a line one pixel wide", 5, 0, 1, 48, 0x000000, 16, 3, std::nullopt},
        {"a line two pixels wide", 5, 0, 2, 48, 0x000000, 16, 3, std::nullopt},
        {"the same line, every pixel counted", 5, 0, 2, 48, 0x000000, 16, 1, gfx::ImageDifference::Box{5, 0, 7, 48}},
        {"a square of the block's side", 60, 45, 3, 3, 0x000000, 16, 3, gfx::ImageDifference::Box{60, 45, 63, 48}},
    };
    for (const auto& c : cases) {
        Picture kept, shown;
        shown.fill(c.x, c.y, c.width, c.height, c.rgb);
        const auto found = gfx::ImageDifference(kept.surface(), shown.surface(), c.tolerance, {}, c.block).first();
        // A mismatch ends the test here, so below this either both hold a value or neither does.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.what;
        if (!found) continue;
        EXPECT_EQ(found->box.x0, c.found->x0) << c.what;
        EXPECT_EQ(found->box.y0, c.found->y0) << c.what;
        EXPECT_EQ(found->box.x1, c.found->x1) << c.what;
        EXPECT_EQ(found->box.y1, c.found->y1) << c.what;
        // The first differing pixel in reading order, as each picture has it.
        EXPECT_EQ(found->x, c.found->x0) << c.what;
        EXPECT_EQ(found->y, c.found->y0) << c.what;
        // The mask drops the alpha byte, which the expected colours lack.
        EXPECT_EQ(found->first & 0xFFFFFF, 0x808080u) << c.what;
        EXPECT_EQ(found->second & 0xFFFFFF, c.rgb) << c.what;
    }
}

TEST(ImageDifferenceTest, ReportsTheFirstOfTwoPatchesAndLooksOnlyWithinItsBoxes) {
    Picture kept, shown;
    // The red patch is painted last but lies higher, at row 4 against row 30, so it must be
    // reported first.
    shown.fill(40, 30, 8, 8, 0x000000).fill(4, 4, 12, 3, 0xFF0000);
    const auto first = gfx::ImageDifference(kept.surface(), shown.surface(), 16, {}, 3).first();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->box.x0, 4);
    EXPECT_EQ(first->box.y1, 7);
    const auto within = gfx::ImageDifference(kept.surface(), shown.surface(), 16, {{32, 24, 64, 48}}, 3).first();
    ASSERT_TRUE(within);
    EXPECT_EQ(within->box.x0, 40);
    EXPECT_EQ(within->box.y0, 30);
    // This box lies between the patches and touches neither.
    EXPECT_FALSE(gfx::ImageDifference(kept.surface(), shown.surface(), 16, {{20, 10, 30, 20}}, 3).first());
}

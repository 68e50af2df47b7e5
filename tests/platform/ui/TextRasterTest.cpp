/*
 * Checks a raster that paints a drawing from a bitmap it keeps, against the same drawing made
 * straight on a cairo surface. Pixels are compared with a small tolerance, and a counter in the
 * drawing callback shows whether the bitmap was reused. The callback may run again after a change
 * of area or scale, after a clear, or under a rotation, but not for a repeated paint at the same
 * place.
 */
#include "platform/ui/TextRaster.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/ui/TestImages.h"

namespace {

using testsupport::Surface;
using ui::Rect;
using ui::TextRaster;

// Overlapping translucent strokes, clipped to the area: what a shadowed, outlined
// text does, many fills on top of each other.
void scribble(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        // Over the six strokes red rises from 0 to 1 and blue falls from 1 to 0.25. At half
        // opacity the overlaps depend on the order of the strokes.
        cairo_set_source_rgba(cr, 0.2 * i, 0.3, 1 - 0.15 * i, 0.5);
        cairo_set_line_width(cr, 1.5 + i);
        cairo_move_to(cr, 2 + i * 3.3, 1.7);
        cairo_curve_to(cr, 30, 25, 5, 8, 44.2, 20.5 - i);
        cairo_stroke(cr);
    }
}

struct Case {
    const char* name;
    Rect area;
    double scale;
};

// A 120 x 80 pixel surface with a backdrop, at the case's scale, painted by paint.
Surface canvas(double scale, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 80);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.9, 0.8, 0.2);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    paint(cr);
    cairo_destroy(cr);
    // The caller reads the bytes directly, so cairo must finish pending drawing first.
    cairo_surface_flush(s);
    return Surface(s, &cairo_surface_destroy);
}

// The largest difference of any single colour byte. Both surfaces must share size and format,
// since the stride and height of a are used for b as well; canvas gives both 120 x 80 in ARGB32.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b) {
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int worst = 0;
    for (int i = 0; i < cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a); ++i)
        worst = std::max(worst, std::abs(pa[i] - pb[i]));
    return worst;
}

TEST(TextRasterTest, PaintsWhatTheDrawingPaintsAndDrawsOncePerPlace) {
    const Case cases[] = {
        {"on the pixel grid", {10, 6, 50, 30}, 1},
        {"off the grid", {10.4, 6.7, 49.5, 29.25}, 1},
        {"at scale 2", {3.25, 2.5, 45, 28}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference: clip to the area, then move the origin to its corner. The callback below
        // makes the same translation itself, because the context it receives uses the caller's
        // coordinates and not the area's own.
        const Surface expected = canvas(c.scale, [&](cairo_t* cr) {
            cairo_rectangle(cr, c.area.x(), c.area.y(), c.area.width(), c.area.height());
            cairo_clip(cr);
            cairo_translate(cr, c.area.x(), c.area.y());
            scribble(cr);
        });
        TextRaster raster;
        int draws = 0;
        // The first round has to draw and the second has to paint from the bitmap. Both are
        // compared with the reference, so a bitmap put back at the wrong offset would show even
        // though draws stays at 1.
        for (int round = 0; round < 2; ++round) {
            const Surface got = canvas(c.scale, [&](cairo_t* cr) {
                raster.paint(cr, c.area, [&](cairo_t* d) {
                    ++draws;
                    cairo_translate(d, c.area.x(), c.area.y());
                    scribble(d);
                });
            });
            // The overlapping fills are composited apart from the backdrop: their
            // rounding may differ by a step or two.
            EXPECT_LE(largestDifference(expected.get(), got.get()), 2) << "round " << round;
        }
        EXPECT_EQ(draws, 1);
        EXPECT_TRUE(raster.holdsBitmap());
    }
}

// The painted surfaces are dropped, as the number of draws is what counts here. Each call paints
// on a new surface, so a reused bitmap cannot depend on the surface it was first painted to.
TEST(TextRasterTest, AnotherPlaceScaleOrAClearDrawsAgainAndATurnDrawsDirectly) {
    TextRaster raster;
    int draws = 0;
    auto paintAt = [&](Rect area, double scale, double turn = 0) {
        canvas(scale, [&](cairo_t* cr) {
            cairo_rotate(cr, turn);
            raster.paint(cr, area, [&](cairo_t*) { ++draws; });
        });
    };
    paintAt({10, 10, 40, 20}, 1);
    paintAt({10, 10, 40, 20}, 1);
    EXPECT_EQ(draws, 1);
    // Same size and scale, moved by a fraction of a pixel: the edges fall differently on the grid,
    // so the old bitmap will not do.
    paintAt({10.5, 10, 40, 20}, 1);  // half a pixel over
    EXPECT_EQ(draws, 2);
    paintAt({10.5, 10, 40, 20}, 2);
    EXPECT_EQ(draws, 3);
    raster.clear();
    EXPECT_FALSE(raster.holdsBitmap());
    paintAt({10.5, 10, 40, 20}, 2);
    EXPECT_EQ(draws, 4);
    // The count goes from 4 to 5 for the turned paint. The upright paint after it adds nothing,
    // which shows that the turn did not replace the bitmap.
    paintAt({10.5, 10, 40, 20}, 2, 0.2);  // drawn straight, the bitmap kept
    paintAt({10.5, 10, 40, 20}, 2);
    EXPECT_EQ(draws, 5);
}

}  // namespace

#include "platform/ui/ImageScaleCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/ui/Drawing.h"
#include "tests/platform/ui/TestImages.h"

namespace {

using testsupport::drawn;
using testsupport::Surface;
using ui::Color;
using ui::ImageScaleCache;
using ui::Rect;

// A 40 x 30 pixel source with stripes, a gradient and a see-through corner, so that
// any change of the resampling shows.
Surface source() {
    return drawn(40, 30, [](cairo_t* cr) {
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 40, 30);
        cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0.2, 0, 1);
        cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0.4, 1, 0.6);
        cairo_set_source(cr, ramp);
        cairo_paint(cr);
        cairo_pattern_destroy(ramp);
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (int x = 0; x < 40; x += 4) cairo_rectangle(cr, x, 0, 1, 30);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 30, 20, 10, 10);
        cairo_fill(cr);
    });
}

void clipTo(cairo_t* cr, const Rect& r) {
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
}

// The part drawn straight onto cr, as an image draws it without the cache.
void drawDirect(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target, bool masked) {
    cairo_save(cr);
    clipTo(cr, target);
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface, source.x(), source.y(), source.width(), source.height());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_surface_destroy(part);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, source.width() / target.width(), source.height() / target.height());
    cairo_matrix_translate(&m, -target.x(), -target.y());
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    ui::Drawing::paintPattern(cr, pattern, masked);
    cairo_restore(cr);
}

struct Case {
    const char* name;
    Rect source;       // pixels of the source
    Rect target;       // user space
    double scale;      // the context's scale
    double deviceScale;  // the surface's device scale
    bool masked;
};

// A 120 x 100 pixel surface with a backdrop, the transform of the case set and a
// clip to the case's target (as an image clips to its rectangle, whose edges the
// stretched part shares), then paint(cr) on it.
Surface canvas(const Case& c, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 100);
    cairo_surface_set_device_scale(s, c.deviceScale, c.deviceScale);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.1, 0.5, 0.3);
    cairo_paint(cr);
    cairo_scale(cr, c.scale, c.scale);
    if (c.masked) ui::Drawing::setColor(cr, Color::rgb(200, 40, 90));
    clipTo(cr, c.target);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return Surface(s, &cairo_surface_destroy);
}

// The largest difference of one byte between two surfaces of one size.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b) {
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int worst = 0;
    for (int i = 0; i < stride * cairo_image_surface_get_height(a); ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
    return worst;
}

TEST(ImageScaleCacheTest, PaintsWhatTheDirectDrawingPaintsAndReusesTheCopy) {
    const Surface image = source();
    const Case cases[] = {
        {"shrunk on the pixel grid", {0, 0, 40, 30}, {10, 10, 28, 21}, 1, 1, false},
        {"shrunk off the grid", {0, 0, 40, 30}, {10.3, 7.6, 27.4, 19.25}, 1, 1, false},
        {"grown off the grid", {0, 0, 40, 30}, {3.5, 2.25, 90.5, 61}, 1, 1, false},
        {"a part, context at scale 2", {8, 4, 20, 18}, {5.25, 6, 11, 7.5}, 2, 1, false},
        {"surface at device scale 2", {0, 0, 40, 30}, {4.3, 3, 17, 13}, 1, 2, false},
        {"as a mask under a colour", {0, 0, 40, 30}, {12.4, 9, 31, 23}, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageScaleCache cache(size_t(8) << 20);
        const Surface expected = canvas(c, [&](cairo_t* cr) { drawDirect(cr, image.get(), c.source, c.target, c.masked); });
        for (int round = 0; round < 2; ++round) {
            const Surface got = canvas(c, [&](cairo_t* cr) {
                clipTo(cr, c.target);
                EXPECT_TRUE(cache.paint(cr, image.get(), c.source, c.target, c.masked));
            });
            // The copy is composited in a second step: its rounding may differ by one.
            EXPECT_LE(largestDifference(expected.get(), got.get()), 1) << "round " << round;
            EXPECT_EQ(cache.entryCount(), 1u);
        }
    }
}

// A whole image is sampled from itself, not from a part that Cairo would copy.
TEST(ImageScaleCacheTest, AWholeImageIsItsOwnPartAndAPartIsCutOut) {
    const Surface image = source();
    cairo_surface_t* sampled = nullptr;
    cairo_pattern_t* whole = ui::Drawing::partPattern(image.get(), {0, 0, 40, 30});
    ASSERT_EQ(cairo_pattern_get_surface(whole, &sampled), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(sampled, image.get());
    cairo_pattern_destroy(whole);
    cairo_pattern_t* part = ui::Drawing::partPattern(image.get(), {0, 0, 40, 29});
    ASSERT_EQ(cairo_pattern_get_surface(part, &sampled), CAIRO_STATUS_SUCCESS);
    EXPECT_NE(sampled, image.get());
    cairo_pattern_destroy(part);
}

TEST(ImageScaleCacheTest, LeavesToTheCallerWhatNeedsNoResamplingOrIsTurned) {
    const Surface image = source();
    ImageScaleCache cache(size_t(8) << 20);
    const Case same{"own size", {0, 0, 40, 30}, {3.5, 4, 40, 30}, 1, 1, false};
    canvas(same, [&](cairo_t* cr) { EXPECT_FALSE(cache.paint(cr, image.get(), same.source, same.target, false)); });
    canvas(same, [&](cairo_t* cr) {
        cairo_rotate(cr, 0.3);
        EXPECT_FALSE(cache.paint(cr, image.get(), same.source, {0, 0, 20, 15}, false));
    });
    EXPECT_EQ(cache.entryCount(), 0u);
}

TEST(ImageScaleCacheTest, AnotherSizeOrPlaceMakesAnotherCopyAndTheBoundEvictsTheOldest) {
    const Surface image = source();
    // Room for two copies of about 20 x 15 pixels (1200 bytes), not three.
    ImageScaleCache cache(2600);
    const Case c{"", {0, 0, 40, 30}, {0, 0, 20, 15}, 1, 1, false};
    auto paintAt = [&](Rect target) {
        canvas(c, [&](cairo_t* cr) { EXPECT_TRUE(cache.paint(cr, image.get(), c.source, target, false)); });
    };
    paintAt({0, 0, 20, 15});
    paintAt({30, 40, 20, 15});  // the same pixels elsewhere on the grid
    EXPECT_EQ(cache.entryCount(), 1u);
    paintAt({0.5, 0, 20, 15});  // half a pixel over: other pixels
    EXPECT_EQ(cache.entryCount(), 2u);
    paintAt({0, 0, 20, 14});
    EXPECT_EQ(cache.entryCount(), 2u);
    EXPECT_LE(cache.bytes(), size_t(2600));
}

}  // namespace

TEST(ImageScaleCacheTest, CopiesGoWithTheirSourceWhichTheCacheDoesNotKeep) {
    Surface first = source();
    Surface second = source();
    ImageScaleCache cache(size_t(8) << 20);
    const Case c{"", {0, 0, 40, 30}, {0, 0, 20, 15}, 1, 1, false};
    auto paint = [&](cairo_surface_t* surface, Rect target) {
        canvas(c, [&](cairo_t* cr) { EXPECT_TRUE(cache.paint(cr, surface, c.source, target, false)); });
    };
    paint(first.get(), {0, 0, 20, 15});
    paint(first.get(), {0, 0, 30, 20});
    paint(second.get(), {0, 0, 20, 15});
    ASSERT_EQ(cache.entryCount(), 3u);
    const size_t bytesOfSecond = 20 * 4 * 15;
    EXPECT_EQ(cairo_surface_get_reference_count(first.get()), 1u);

    first.reset();
    EXPECT_EQ(cache.entryCount(), 1u);
    EXPECT_EQ(cache.bytes(), bytesOfSecond);
    paint(second.get(), {0, 0, 20, 15});  // still a hit
    EXPECT_EQ(cache.entryCount(), 1u);
    second.reset();
    EXPECT_EQ(cache.entryCount(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(ImageScaleCacheTest, ASourceOutlivesTheCacheAndTheCopiesEvictedFromIt) {
    Surface kept = source();
    Surface evicted = source();
    const Case c{"", {0, 0, 40, 30}, {0, 0, 20, 15}, 1, 1, false};
    {
        // Room for two copies of 20 x 15 pixels, not three.
        ImageScaleCache cache(2600);
        auto paint = [&](cairo_surface_t* surface, Rect target) {
            canvas(c, [&](cairo_t* cr) { EXPECT_TRUE(cache.paint(cr, surface, c.source, target, false)); });
        };
        paint(evicted.get(), {0, 0, 20, 15});
        paint(kept.get(), {0, 0, 20, 15});
        paint(kept.get(), {0.5, 0, 20, 15});
        EXPECT_EQ(cache.entryCount(), 2u);
        evicted.reset();
        EXPECT_EQ(cache.entryCount(), 2u);
    }
    // The cache is gone: destroying the source must not reach into it.
    EXPECT_EQ(cairo_surface_get_reference_count(kept.get()), 1u);
    kept.reset();
}

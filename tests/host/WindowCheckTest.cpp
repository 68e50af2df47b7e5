// The window check's comparisons, on pictures made here (its grabs and frames are
// checked in the real window by HostWindowCheckGuiTest).
#include "platform/host/WindowCheck.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Box = gfx::ImageDifference::Box;
using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

constexpr int kScale = 2;
constexpr int kWidth = 240, kHeight = 120;  // pixels

// An opaque picture of one colour with a rectangle (pixels) of another.
Image picture(uint32_t rgb, const Box& patch = {}, uint32_t patchRgb = 0) {
    Image image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), cairo_surface_destroy);
    cairo_surface_flush(image.get());
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image.get()) +
                                                y * cairo_image_surface_get_stride(image.get()));
        for (int x = 0; x < kWidth; ++x) {
            const bool inPatch = x >= patch.x0 && x < patch.x1 && y >= patch.y0 && y < patch.y1;
            row[x] = 0xFF000000u | (inPatch ? patchRgb : rgb);
        }
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

}  // namespace

// The check finds a difference of more than its tolerance wherever it lies, as
// small as its block, and nothing fainter or thinner.
TEST(WindowCheckTest, FindsDifferencesOfAGivenContrastAnywhere) {
    struct Case {
        const char* what;
        Box patch;
        int levels;  // how far the patch is off, in each channel
        const char* found;
    };
    const Case cases[] = {
        {"20 levels off in the right half", {180, 60, 192, 72}, 20, "at [(90, 30) (6 x 6)]"},
        {"20 levels off in the left half", {30, 60, 42, 72}, 20, "at [(15, 30) (6 x 6)]"},
        {"20 levels off in the bottom right corner", {228, 108, 240, 120}, 20, "at [(114, 54) (6 x 6)]"},
        {"a square of three pixels", {200, 10, 203, 13}, 40, "at [(100, 5) (1.5 x 1.5)]"},
        {"10 levels off, within the tolerance", {180, 60, 192, 72}, 10, ""},
        {"a line two pixels wide", {180, 10, 182, 110}, 60, ""},
    };
    const Image screenshot = picture(0x808080u);
    for (const Case& c : cases) {
        const uint32_t off = 0x808080u + 0x010101u * unsigned(c.levels);
        const Image grab = picture(0x808080u, c.patch, off);
        const std::string found = host::WindowCheck::difference(grab.get(), screenshot.get(), kScale, "the screenshot");
        if (*c.found) {
            EXPECT_THAT(found, testing::HasSubstr(std::string("the window on screen differs from the screenshot ") +
                                                  c.found))
                << c.what;
        } else {
            EXPECT_EQ(found, "") << c.what;
        }
    }
}

// The watch between steps looks for pure black on screen over a page where the
// host's picture is not black: not where the picture is black too, not off the
// pages, not where the screen is merely dark.
TEST(WindowCheckTest, FindsPureBlackOverAPageWhereThePictureIsNotBlack) {
    const std::vector<Box> page = {{120, 0, 240, 120}};  // the right half
    struct Case {
        const char* what;
        uint32_t pictureRgb;
        Box patch;
        uint32_t patchRgb;
        const char* found;
    };
    const Case cases[] = {
        {"black over the page", 0x2040a0u, {180, 60, 200, 80}, 0x000000u,
         "the window on screen showed pure black over a page at [(90, 30) (10 x 10)] (points; pixels x 180-199, y "
         "60-79): pixel (180, 60) on screen 000000, in the host's picture of it 2040a0"},
        {"black off the page", 0x2040a0u, {20, 60, 40, 80}, 0x000000u, ""},
        {"black where the picture is black", 0x000000u, {180, 60, 200, 80}, 0x000000u, ""},
        {"dark, not black, over the page", 0x2040a0u, {180, 60, 200, 80}, 0x0b0b0bu, ""},
    };
    for (const Case& c : cases) {
        const Image shown = picture(c.pictureRgb);
        const Image grab = picture(c.pictureRgb, c.patch, c.patchRgb);
        EXPECT_EQ(host::WindowCheck::blackness(grab.get(), shown.get(), kScale, page), c.found) << c.what;
    }
}

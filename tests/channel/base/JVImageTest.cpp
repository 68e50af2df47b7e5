/*
 * Checks the gradient images by drawing them and reading single pixels back from the cairo
 * surface. One test follows two colours through each direction, the other covers three colours, a
 * fractional size and sizes that give no image.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>

#include "channel/base/JVImage.h"
#include "platform/ui/Image.h"
#include "tests/channel/support/ChannelUiTest.h"

namespace {

// The red, green and blue bytes of an opaque image's pixel.
std::array<int, 3> rgbAt(const ui::Image& image, int x, int y) {
    cairo_surface_t* s = image.surface();
    // Cairo may still hold pending drawing for the surface, so it has to be flushed before its
    // memory is read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows lie a stride apart, which can be more than the width times four bytes, so y steps in
    // bytes and x then steps in 32-bit pixels. The value holds red in bits 16 to 23, green in 8 to
    // 15 and blue in the lowest eight.
    const uint32_t v = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
}

}  // namespace

class JVImageTest : public testsupport::ChannelUiTest {};

TEST_F(JVImageTest, GradientImageRunsThroughTheColoursInTheDirectionOfItsType) {
    const std::vector<ui::Color> colors = {ui::Color::rgb(255, 0, 0), ui::Color::rgb(0, 0, 255)};
    struct Case {
        int type;
        // Where the first colour and the last colour stand.
        std::array<int, 2> start, end;
    };
    const Case cases[] = {
        {JVImage::kTopToBottom, {50, 0}, {50, 99}},
        {JVImage::kLeftToRight, {0, 50}, {99, 50}},
        {JVImage::kTopLeftToBottomRight, {0, 0}, {99, 99}},
        {JVImage::kTopRightToBottomLeft, {99, 0}, {0, 99}},
        {7, {50, 0}, {50, 99}},  // any other type runs top to bottom
    };
    for (const Case& c : cases) {
        auto image = JVImage::gradientColorImageFromColors(colors, c.type, {100, 100});
        ASSERT_TRUE(image) << c.type;
        EXPECT_EQ(image->size(), ui::Size(100, 100));
        EXPECT_EQ(image->scale(), 1);
        EXPECT_EQ(cairo_image_surface_get_format(image->surface()), CAIRO_FORMAT_RGB24) << "opaque";
        const auto start = rgbAt(*image, c.start[0], c.start[1]);
        const auto end = rgbAt(*image, c.end[0], c.end[1]);
        // Over 100 pixels a channel changes by about 2.55 a step, so the end pixels are near the
        // pure colours but need not equal them. The margin of 15 levels allows for that.
        EXPECT_GT(start[0], 240) << c.type;
        EXPECT_LT(start[2], 15) << c.type;
        EXPECT_LT(end[0], 15) << c.type;
        EXPECT_GT(end[2], 240) << c.type;
    }
}

TEST_F(JVImageTest, GradientImageSpacesThreeColoursEvenlyAndRoundsItsSizeUp) {
    auto image = JVImage::gradientColorImageFromColors(
        {ui::Color::rgb(255, 0, 0), ui::Color::rgb(0, 255, 0), ui::Color::rgb(0, 0, 255)}, JVImage::kLeftToRight,
        {200.4, 10});
    ASSERT_TRUE(image);
    // The width of 200.4 becomes 201 whole pixels, and column 100 is then the exact middle, with
    // 100 columns on either side.
    EXPECT_EQ(image->size(), ui::Size(201, 10));
    const auto middle = rgbAt(*image, 100, 5);
    EXPECT_GT(middle[1], 240) << "the second colour stands in the middle";
    // A side of zero or below gives a null image instead of an empty one, so callers have to check
    // the result.
    EXPECT_FALSE(JVImage::gradientColorImageFromColors({ui::Color::red()}, 0, {0, 10}));
    EXPECT_FALSE(JVImage::gradientColorImageFromColors({ui::Color::red()}, 0, {10, -1}));
}

/*
 * Checks the thin lines a button draws at its left and right edges, first as computed rectangles
 * and then as painted pixels. The rectangles are in points, while the pixel test reads a saved PNG
 * in device pixels, so its coordinates are doubled.
 */
#include "platform/ui/EdgeLineButton.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "tests/support/UiTest.h"

using ui::EdgeLineButton;

class EdgeLineButtonTest : public testsupport::UiTest {};

TEST_F(EdgeLineButtonTest, LinesAreOneDevicePixelAndCentredOnTheChosenEdges) {
    // The expected numbers hold at scale 2, where one device pixel is 0.5 points.
    ASSERT_EQ(ui::Screen::scale(), 2);
    struct Case {
        unsigned edges;
        std::vector<ui::Rect> lines;
    };
    // A 22 point line in a 44 point button starts at (44 - 22) / 2 = 11; the right one starts at
    // 50 - 0.5 = 49.5.
    const Case cases[] = {
        {EdgeLineButton::kLineEdgeNone, {}},
        {EdgeLineButton::kLineEdgeLeft, {{0, 11, 0.5, 22}}},
        {EdgeLineButton::kLineEdgeRight, {{49.5, 11, 0.5, 22}}},
        {EdgeLineButton::kLineEdgeLeft | EdgeLineButton::kLineEdgeRight, {{0, 11, 0.5, 22}, {49.5, 11, 0.5, 22}}},
    };
    for (const Case& c : cases) {
        EdgeLineButton button({0, 0, 50, 44});
        button.setLineEdges(c.edges);
        EXPECT_EQ(button.lineRects(), c.lines) << c.edges;
    }
    EdgeLineButton small({0, 0, 50, 10});
    small.setLineEdges(EdgeLineButton::kLineEdgeLeft);
    EXPECT_EQ(small.lineRects(), std::vector<ui::Rect>{ui::Rect(0, 0, 0.5, 10)}) << "never taller than the button";
}

TEST_F(EdgeLineButtonTest, TheLineIsPaintedInItsColour) {
    auto button = std::make_shared<EdgeLineButton>(ui::Rect{0, 0, 50, 44});
    button->setBackgroundColor(ui::Color::white());
    button->setTitle("发送");
    button->setTitleColor(ui::Color::fromHex("#2196F3"));
    button->setLineEdges(EdgeLineButton::kLineEdgeLeft);
    button->setLineColor(ui::Color::rgb(255, 0, 0));
    const auto path = testsupport::screenshotOf(*button, "EdgeLineButton");
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the surface's status, not a null pointer, so this comes
    // before the pixels are touched.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    // Steps by the stride, as rows may be padded, and masks off the alpha byte to leave 0xRRGGBB.
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF; };
    // The image is 100 x 88 pixels and the line covers rows 22 to 65, so row 44 is inside it and
    // row 10 above it.
    EXPECT_EQ(pixel(0, 44), 0xFF0000u) << "the middle of the left edge";
    EXPECT_EQ(pixel(1, 44), 0xFFFFFFu) << "one pixel wide";
    EXPECT_EQ(pixel(0, 10), 0xFFFFFFu) << "above the 22 pt line";
    EXPECT_EQ(pixel(99, 44), 0xFFFFFFu) << "no line on the right";
    cairo_surface_destroy(png);
}

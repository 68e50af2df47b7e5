#include "tests/platform/support/PaintChecks.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/gfx/Painter.h"

namespace testsupport {

std::shared_ptr<ui::View> filledView(ui::Rect frame, ui::Color color) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

testing::AssertionResult showsNoStalePaint(const IncrementalScreen& screen) {
    const auto stale = screen.staleness();
    if (!stale) return testing::AssertionSuccess();
    return testing::AssertionFailure() << stale->report;
}

std::string screenPixelAt(ui::Point point) {
    cairo_surface_t* screen = gfx::Painter::renderScreen(1);
    cairo_surface_flush(screen);
    const int x = static_cast<int>(std::floor(point.x)), y = static_cast<int>(std::floor(point.y));
    const unsigned char* row = cairo_image_surface_get_data(screen) + y * cairo_image_surface_get_stride(screen);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    cairo_surface_destroy(screen);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", pixel);
    return text;
}

}  // namespace testsupport

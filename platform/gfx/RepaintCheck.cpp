/*
 * Tests an incrementally repainted picture by painting the same windows afresh into a second image
 * and comparing the pixels. Both images have the same size and device scale, so a pixel in one
 * lies at the same place in the other. When a difference is found, its pixel box is turned back
 * into screen points, and the view tree is walked with the values shown at that moment to name
 * what covers the spot. The kept picture is only read; the second image lives for a single
 * comparison.
 */
#include "platform/gfx/RepaintCheck.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/gfx/ImageDifference.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/ScreenCanvas.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace gfx {
namespace {

// The most views a report names.
constexpr size_t kMostViews = 12;
// How far a channel may differ without counting: a gradient or a scaled image
// painted clipped to an area may round a level away from the same painting
// unclipped. Stale paint differs by far more.
constexpr int kTolerance = 2;

// Whole pixels holding area (points) at scale.
ImageDifference::Box pixelsOf(const ui::Rect& area, int scale) {
    // Near edges round down and far edges round up, so a partly covered pixel counts as inside: at
    // scale 2, an area from 3.25 to 7.75 points spans 6.5 to 15.5 pixels and becomes 6 to 16.
    return {static_cast<int>(std::floor(area.minX() * scale)), static_cast<int>(std::floor(area.minY() * scale)),
            static_cast<int>(std::ceil(area.maxX() * scale)), static_cast<int>(std::ceil(area.maxY() * scale))};
}

// The view pointer is borrowed from the window tree, so a list of these must not outlive the walk
// that reports it.
struct Covering {
    const ui::View* view;
    ui::Rect onScreen;
};

// Back to front, as the painter goes: every shown view whose own painting as shown
// now meets area.
void collectCovering(const ui::View& view, const ui::AffineTransform& toScreen, const ui::Rect& area,
                     std::vector<Covering>& out) {
    // A hidden or fully faded view ends the walk for its whole subtree, since its subviews do not
    // show either.
    if (view.isHidden()) return;
    const ui::Presentation shown = ui::Presentation::of(view);
    if (shown.alpha <= 0.001) return;
    const ui::AffineTransform mine = shown.transformToSuperview(view.layer().anchorPoint).concat(toScreen);
    const ui::Rect onScreen = mine.apply(view.paintedArea(shown.bounds));
    // The view goes in before its subviews, which gives the back to front order. Subviews are
    // visited even when the view itself misses area, because they may paint outside it.
    if (onScreen.intersects(area)) out.push_back({&view, onScreen});
    for (const auto& sub : view.subviews()) collectCovering(*sub, mine, area, out);
}

}  // namespace

RepaintCheck::Mode RepaintCheck::modeFromEnvironment() {
    const char* value = std::getenv("GAMEHOST_REPAINT_CHECK");
    // Unset, empty and "0" turn the check off; a value other than these and "report" selects Fail.
    if (!value || !*value || std::string_view(value) == "0") return Mode::Off;
    return std::string_view(value) == "report" ? Mode::Report : Mode::Fail;
}

std::optional<RepaintCheck::Difference> RepaintCheck::compare(const ScreenCanvas& canvas,
                                                              const std::vector<ui::Rect>& areas) {
    cairo_surface_t* kept = canvas.surface();
    if (!kept) return std::nullopt;
    const int scale = canvas.scale();
    const int width = cairo_image_surface_get_width(kept), height = cairo_image_surface_get_height(kept);
    // The image size is in pixels, while painting takes points: 800 pixels at scale 2 are 400
    // points.
    const ui::Rect screen{0, 0, double(width) / scale, double(height) / scale};

    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_set_device_scale(full, scale, scale);
    cairo_t* cr = cairo_create(full);
    // A new image surface starts out transparent, so the painter is told not to clear it.
    Painter::repaintWindows(cr, {screen}, false);
    cairo_destroy(cr);

    std::vector<ImageDifference::Box> within;
    for (const ui::Rect& area : areas) within.push_back(pixelsOf(area, scale));
    const auto found = ImageDifference(kept, full, kTolerance, within).first();
    if (!found) {
        cairo_surface_destroy(full);
        return std::nullopt;
    }

    const ImageDifference::Box& box = found->box;
    Difference difference;
    // The box ends just past its last pixel, so the plain difference is the width: pixels 6 to 9
    // at scale 2 give 1.5 points.
    difference.area = ui::Rect(double(box.x0) / scale, double(box.y0) / scale, double(box.x1 - box.x0) / scale,
                               double(box.y1 - box.y0) / scale);
    char pixel[96];
    std::snprintf(pixel, sizeof pixel, "pixel (%d, %d) kept %08x, painted whole %08x", found->x, found->y,
                  found->first, found->second);
    std::ostringstream report;
    report << "stale paint at " << difference.area << " (screen points): " << pixel
           << "; the views there, front to back:\n"
           << viewsCovering(difference.area);
    cairo_surface_destroy(full);
    difference.report = report.str();
    return difference;
}

std::string RepaintCheck::viewsCovering(const ui::Rect& area) {
    std::vector<Covering> covering;
    // A window is placed on the screen as any view in its superview.
    for (const auto& window : ui::Window::windows()) collectCovering(*window, {}, area, covering);
    std::ostringstream out;
    size_t named = 0;
    // Walking the list backwards puts the frontmost views first, so the limit drops those furthest
    // behind.
    for (auto it = covering.rbegin(); it != covering.rend() && named < kMostViews; ++it, ++named) {
        const ui::View& view = *it->view;
        out << "  " << view.typeName();
        if (const std::string label = view.accessibilityLabel(); !label.empty()) out << " \"" << label << "\"";
        if (!view.accessibilityIdentifier().empty()) out << " #" << view.accessibilityIdentifier();
        out << " at " << it->onScreen << "\n";
    }
    // With 15 covering views and 12 named, this reports 3 more.
    if (covering.size() > named) out << "  ... and " << covering.size() - named << " more behind\n";
    if (covering.empty()) out << "  (none)\n";
    return out.str();
}

}  // namespace gfx

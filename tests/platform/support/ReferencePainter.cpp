#include "tests/platform/support/ReferencePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ui/Drawing.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace testsupport {
namespace {

using ui::Drawing;
using ui::Rect;

// The layer's outline: the corner mask's rounded corners, or the corner radius.
void outline(cairo_t* cr, const ui::Layer& layer, const Rect& bounds) {
    cairo_new_path(cr);
    if (layer.maskedCorners) {
        const ui::Size radii = layer.maskCornerRadii;
        Drawing::roundedRectPath(cr, bounds, std::max(radii.width, radii.height), *layer.maskedCorners.get());
    } else {
        Drawing::roundedRectPath(cr, bounds, layer.cornerRadius);
    }
}

// The shadow as the painter draws it: the outline grown step by step, each step a
// fainter fill, the outline itself last.
void shadow(cairo_t* cr, const ui::Layer& layer, const Rect& bounds) {
    const double radius = std::max(0.0, double(layer.shadowRadius));
    const int steps = std::max(1, int(std::ceil(radius)));
    const ui::Color color = layer.shadowColor;
    const ui::Color step = color.withAlpha(color.a * layer.shadowOpacity / (steps + 1));
    const ui::Size offset = layer.shadowOffset;
    cairo_save(cr);
    cairo_translate(cr, offset.width, offset.height);
    for (int i = steps; i >= 1; --i) {
        const double grow = radius * i / steps;
        cairo_new_path(cr);
        Drawing::roundedRectPath(cr, bounds.insetBy({-grow, -grow, -grow, -grow}), layer.cornerRadius + grow);
        Drawing::setColor(cr, step);
        cairo_fill(cr);
    }
    outline(cr, layer, bounds);
    Drawing::setColor(cr, step);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A line along the outline, inside it; the outline filled where the bounds are
// narrower than the line is wide.
void border(cairo_t* cr, const ui::Layer& layer, const Rect& bounds) {
    const double width = layer.borderWidth;
    const ui::Color color = layer.borderColor;
    if (width <= 0 || color.isClear()) return;
    if (bounds.width() < width || bounds.height() < width) {
        outline(cr, layer, bounds);
        Drawing::setColor(cr, color);
        cairo_fill(cr);
        return;
    }
    cairo_new_path(cr);
    Drawing::roundedRectPath(cr, bounds.insetBy({width / 2, width / 2, width / 2, width / 2}),
                             std::max(0.0, layer.cornerRadius - width / 2));
    cairo_set_line_width(cr, width);
    Drawing::setColor(cr, color);
    cairo_stroke(cr);
}

// The view and all of its subviews, whatever part of the screen they reach.
void paintView(cairo_t* cr, const ui::View& view) {
    if (view.isHidden()) return;
    const ui::Presentation shown = ui::Presentation::of(view);
    if (shown.alpha <= 0.001) return;
    const ui::Layer& layer = view.layer();
    const Rect& bounds = shown.bounds;
    const ui::AffineTransform t = shown.transformToSuperview(layer.anchorPoint);
    // Squashed flat, it paints nothing (and Cairo takes such a transform as an error).
    if (!t.invertible()) return;
    cairo_save(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &matrix);
    const bool group = shown.alpha < 0.999;
    if (group) cairo_push_group(cr);
    if (layer.shadowOpacity > 0) shadow(cr, layer, bounds);
    if (!shown.backgroundColor.isClear()) {
        outline(cr, layer, bounds);
        Drawing::setColor(cr, shown.backgroundColor);
        cairo_fill(cr);
    }
    cairo_save(cr);
    if (view.clipsToBounds() || layer.maskedCorners) {
        outline(cr, layer, bounds);
        cairo_clip(cr);
    }
    cairo_save(cr);
    view.draw(cr);
    cairo_restore(cr);
    for (const auto& sub : view.subviews()) paintView(cr, *sub);
    cairo_restore(cr);
    border(cr, layer, bounds);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, shown.alpha);
    }
    cairo_restore(cr);
}

bool differs(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return true;
    }
    return false;
}

// The pixel columns of each row of a picture at scale that lie in areas (screen
// points), as sorted runs that do not overlap: [begin, end) pairs.
std::vector<std::vector<std::pair<int, int>>> runsIn(const std::vector<Rect>& areas, int width, int height, int scale) {
    std::vector<std::vector<std::pair<int, int>>> rows(static_cast<size_t>(height));
    for (const Rect& area : areas) {
        const int x0 = std::clamp(int(std::floor(area.minX() * scale)), 0, width);
        const int y0 = std::clamp(int(std::floor(area.minY() * scale)), 0, height);
        const int x1 = std::clamp(int(std::ceil(area.maxX() * scale)), 0, width);
        const int y1 = std::clamp(int(std::ceil(area.maxY() * scale)), 0, height);
        if (x1 <= x0) continue;
        for (int y = y0; y < y1; ++y) rows[size_t(y)].push_back({x0, x1});
    }
    for (auto& runs : rows) {
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& run : runs) {
            if (!merged.empty() && run.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, run.second);
            } else {
                merged.push_back(run);
            }
        }
        runs = std::move(merged);
    }
    return rows;
}

ReferencePainter::Difference compare(cairo_surface_t* picture, cairo_surface_t* reference,
                                     const std::vector<Rect>& areas, bool within) {
    cairo_surface_flush(picture);
    cairo_surface_flush(reference);
    double scale = 1, unused = 1;
    cairo_surface_get_device_scale(reference, &scale, &unused);
    const int width = cairo_image_surface_get_width(reference), height = cairo_image_surface_get_height(reference);
    if (cairo_image_surface_get_width(picture) != width || cairo_image_surface_get_height(picture) != height) {
        return {long(width) * height, {0, 0, width / scale, height / scale}, "pictures of two sizes"};
    }
    const auto rows = runsIn(areas, width, height, int(scale));
    ReferencePainter::Difference difference;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* theirs = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture) +
                                                               size_t(y) * cairo_image_surface_get_stride(picture));
        const auto* mine = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(reference) +
                                                             size_t(y) * cairo_image_surface_get_stride(reference));
        // The runs to compare: those in the areas, or those between them.
        std::vector<std::pair<int, int>> runs;
        if (within) {
            runs = rows[size_t(y)];
        } else {
            int x = 0;
            for (const auto& run : rows[size_t(y)]) {
                if (run.first > x) runs.push_back({x, run.first});
                x = run.second;
            }
            if (x < width) runs.push_back({x, width});
        }
        for (const auto& [begin, end] : runs) {
            if (std::memcmp(theirs + begin, mine + begin, size_t(end - begin) * 4) == 0) continue;
            for (int x = begin; x < end; ++x) {
                if (!differs(mine[x], theirs[x])) continue;
                if (difference.pixels++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "pixel (%d, %d) %08x, the reference %08x", x, y, theirs[x],
                                  mine[x]);
                    difference.first = text;
                }
                minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
        }
    }
    if (difference.pixels > 0) {
        difference.area = Rect(minX / scale, minY / scale, (maxX + 1 - minX) / scale, (maxY + 1 - minY) / scale);
    }
    return difference;
}

}  // namespace

cairo_surface_t* ReferencePainter::paintScreen(int scale) {
    const ui::Size screen = ui::Screen::bounds().size;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::lround(screen.width)) * scale,
                                                          int(std::lround(screen.height)) * scale);
    cairo_surface_set_device_scale(picture, scale, scale);
    repaint(picture, {ui::Screen::bounds()});
    return picture;
}

void ReferencePainter::repaint(cairo_surface_t* picture, const std::vector<Rect>& areas) {
    cairo_t* cr = cairo_create(picture);
    for (const Rect& area : areas) cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (const auto& window : ui::Window::windows()) paintView(cr, *window);
    cairo_destroy(cr);
}

ReferencePainter::Difference ReferencePainter::differenceWithin(cairo_surface_t* picture, cairo_surface_t* reference,
                                                                const std::vector<Rect>& areas) {
    return compare(picture, reference, areas, true);
}

ReferencePainter::Difference ReferencePainter::differenceOutside(cairo_surface_t* picture, cairo_surface_t* reference,
                                                                 const std::vector<Rect>& areas) {
    return compare(picture, reference, areas, false);
}

}  // namespace testsupport

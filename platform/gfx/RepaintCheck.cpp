#include "platform/gfx/RepaintCheck.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string_view>

#include "platform/gfx/Painter.h"
#include "platform/gfx/ScreenCanvas.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace gfx {
namespace {

// Pixels are compared in tiles of this side; a difference grows over the
// differing tiles that touch it.
constexpr int kTile = 8;
// The most views a report names.
constexpr size_t kMostViews = 12;
// How far a channel may differ without counting: a gradient or a scaled image
// painted clipped to an area may round a level away from the same painting
// unclipped. Stale paint differs by far more.
constexpr int kTolerance = 2;

bool differs(uint32_t a, uint32_t b) {
    if (a == b) return false;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
        if (std::abs(ca - cb) > kTolerance) return true;
    }
    return false;
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(int x, int y) {
        if (empty()) {
            *this = {x, y, x + 1, y + 1};
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
    }
    void add(const PixelBox& other) {
        if (other.empty()) return;
        if (empty()) {
            *this = other;
            return;
        }
        x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
    }
};

// The differing pixels of two images of one size, per tile.
class TileMap {
public:
    TileMap(int width, int height)
        : columns_((width + kTile - 1) / kTile), rows_((height + kTile - 1) / kTile), boxes_(columns_ * rows_) {}

    void compare(const unsigned char* a, const unsigned char* b, int stride, const PixelBox& within) {
        for (int y = within.y0; y < within.y1; ++y) {
            const auto* pa = reinterpret_cast<const uint32_t*>(a + size_t(y) * stride);
            const auto* pb = reinterpret_cast<const uint32_t*>(b + size_t(y) * stride);
            if (std::memcmp(pa + within.x0, pb + within.x0, size_t(within.x1 - within.x0) * 4) == 0) continue;
            for (int x = within.x0; x < within.x1; ++x) {
                if (differs(pa[x], pb[x])) boxes_[size_t(y / kTile) * columns_ + x / kTile].add(x, y);
            }
        }
    }

    // The differing pixels that touch the first differing tile in reading order,
    // through differing tiles side by side or corner to corner; empty when none differ.
    PixelBox firstDifference() const {
        const auto first = std::find_if(boxes_.begin(), boxes_.end(), [](const PixelBox& b) { return !b.empty(); });
        if (first == boxes_.end()) return {};
        std::vector<bool> seen(boxes_.size());
        std::deque<size_t> next{size_t(first - boxes_.begin())};
        seen[next.front()] = true;
        PixelBox grown;
        while (!next.empty()) {
            const size_t tile = next.front();
            next.pop_front();
            grown.add(boxes_[tile]);
            const int column = int(tile % columns_), row = int(tile / columns_);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int c = column + dx, r = row + dy;
                    if (c < 0 || r < 0 || c >= int(columns_) || r >= int(rows_)) continue;
                    const size_t neighbour = size_t(r) * columns_ + size_t(c);
                    if (seen[neighbour] || boxes_[neighbour].empty()) continue;
                    seen[neighbour] = true;
                    next.push_back(neighbour);
                }
            }
        }
        return grown;
    }

private:
    size_t columns_, rows_;
    std::vector<PixelBox> boxes_;
};

// Whole pixels holding area (points) at scale, within the image.
PixelBox pixelsOf(const ui::Rect& area, int scale, int width, int height) {
    PixelBox box{static_cast<int>(std::floor(area.minX() * scale)), static_cast<int>(std::floor(area.minY() * scale)),
                 static_cast<int>(std::ceil(area.maxX() * scale)), static_cast<int>(std::ceil(area.maxY() * scale))};
    box.x0 = std::clamp(box.x0, 0, width), box.x1 = std::clamp(box.x1, 0, width);
    box.y0 = std::clamp(box.y0, 0, height), box.y1 = std::clamp(box.y1, 0, height);
    return box;
}

// The first pixel in box that differs, as kept and as painted whole (ARGB,
// premultiplied).
std::string firstDifferingPixel(const unsigned char* kept, const unsigned char* full, int stride, const PixelBox& box) {
    for (int y = box.y0; y < box.y1; ++y) {
        const auto* pk = reinterpret_cast<const uint32_t*>(kept + size_t(y) * stride);
        const auto* pf = reinterpret_cast<const uint32_t*>(full + size_t(y) * stride);
        for (int x = box.x0; x < box.x1; ++x) {
            if (!differs(pk[x], pf[x])) continue;
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%d, %d) kept %08x, painted whole %08x", x, y, pk[x], pf[x]);
            return text;
        }
    }
    return {};
}

struct Covering {
    const ui::View* view;
    ui::Rect onScreen;
};

// Back to front, as the painter goes: every shown view whose own painting as shown
// now meets area.
void collectCovering(const ui::View& view, const ui::AffineTransform& toScreen, const ui::Rect& area,
                     std::vector<Covering>& out) {
    if (view.isHidden()) return;
    const ui::Presentation shown = ui::Presentation::of(view);
    if (shown.alpha <= 0.001) return;
    const ui::AffineTransform mine = shown.transformToSuperview(view.layer().anchorPoint).concat(toScreen);
    const ui::Rect onScreen = mine.apply(view.paintedArea(shown.bounds));
    if (onScreen.intersects(area)) out.push_back({&view, onScreen});
    for (const auto& sub : view.subviews()) collectCovering(*sub, mine, area, out);
}

}  // namespace

RepaintCheck::Mode RepaintCheck::modeFromEnvironment() {
    const char* value = std::getenv("GAMEHOST_REPAINT_CHECK");
    if (!value || !*value || std::string_view(value) == "0") return Mode::Off;
    return std::string_view(value) == "report" ? Mode::Report : Mode::Fail;
}

std::optional<RepaintCheck::Difference> RepaintCheck::compare(const ScreenCanvas& canvas,
                                                              const std::vector<ui::Rect>& areas) {
    cairo_surface_t* kept = canvas.surface();
    if (!kept) return std::nullopt;
    const int scale = canvas.scale();
    const int width = cairo_image_surface_get_width(kept), height = cairo_image_surface_get_height(kept);
    const ui::Rect screen{0, 0, double(width) / scale, double(height) / scale};

    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_set_device_scale(full, scale, scale);
    cairo_t* cr = cairo_create(full);
    Painter::repaintWindows(cr, {screen}, false);
    cairo_destroy(cr);
    cairo_surface_flush(full);
    cairo_surface_flush(kept);

    TileMap tiles(width, height);
    const int stride = cairo_image_surface_get_stride(kept);
    for (const ui::Rect& area : areas.empty() ? std::vector<ui::Rect>{screen} : areas) {
        tiles.compare(cairo_image_surface_get_data(kept), cairo_image_surface_get_data(full), stride,
                      pixelsOf(area, scale, width, height));
    }
    const PixelBox box = tiles.firstDifference();
    if (box.empty()) {
        cairo_surface_destroy(full);
        return std::nullopt;
    }

    Difference difference;
    difference.area = ui::Rect(double(box.x0) / scale, double(box.y0) / scale, double(box.x1 - box.x0) / scale,
                               double(box.y1 - box.y0) / scale);
    std::ostringstream report;
    report << "stale paint at " << difference.area << " (screen points): "
           << firstDifferingPixel(cairo_image_surface_get_data(kept), cairo_image_surface_get_data(full), stride, box)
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
    for (auto it = covering.rbegin(); it != covering.rend() && named < kMostViews; ++it, ++named) {
        const ui::View& view = *it->view;
        out << "  " << view.typeName();
        if (const std::string label = view.accessibilityLabel(); !label.empty()) out << " \"" << label << "\"";
        if (!view.accessibilityIdentifier().empty()) out << " #" << view.accessibilityIdentifier();
        out << " at " << it->onScreen << "\n";
    }
    if (covering.size() > named) out << "  ... and " << covering.size() - named << " more behind\n";
    if (covering.empty()) out << "  (none)\n";
    return out.str();
}

}  // namespace gfx

#pragma once

#include <cairo.h>

#include <vector>

#include "platform/ui/Geometry.h"

namespace gfx {

// A picture of the visible windows kept from frame to frame, as the host's window
// shows it: an ARGB image of the screen at a whole scale (pixels per point) whose
// frames repaint only the areas where views marked a change (ui::DirtyRegion),
// grown to whole points so that no pixel is left half painted. A new picture, or
// one whose size or scale changed, is painted whole. Where a web view shows its
// page in a widget of its own, the picture is left transparent. Main thread.
class ScreenCanvas {
public:
    ScreenCanvas() = default;
    ~ScreenCanvas();
    ScreenCanvas(const ScreenCanvas&) = delete;
    ScreenCanvas& operator=(const ScreenCanvas&) = delete;

    // Repaints areas (screen points) of a screen of size points at scale; returns
    // the rectangles repainted, in whole points.
    std::vector<cairo_rectangle_int_t> repaint(const std::vector<ui::Rect>& areas, ui::Size size, int scale);
    // Paints the whole picture again, as a new one would be.
    void repaintWhole();
    // The picture, or nullptr before the first repaint.
    cairo_surface_t* surface() const { return surface_; }
    int scale() const { return scale_; }
    // Drops the picture; the next repaint paints it whole.
    void clear();

private:
    cairo_surface_t* surface_ = nullptr;
    int scale_ = 1;
};

}  // namespace gfx

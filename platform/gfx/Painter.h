#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {
class View;
class Window;
}  // namespace ui

namespace gfx {

// Paints the retained view tree with Cairo: per view its transform about the anchor
// point, group opacity, shadow, rounded or corner-masked background and clip, the
// view's own content (View::draw), its subviews and its border. The same walk makes
// a PNG in a test and a frame in the host's window.
class Painter {
public:
    // Paints view with cr in the coordinates of view's superview.
    static void paint(cairo_t* cr, const ui::View& view);
    // Paints the visible windows back to front with cr in screen points.
    static void paintWindows(cairo_t* cr, const std::vector<std::shared_ptr<ui::Window>>& windows);
    // Repaints areas (screen points) of the visible windows with cr, as a frame of
    // the host's window does: clipped to the areas, cleared there unless clear is
    // false (a surface just made is clear already), every window painted over.
    static void repaintWindows(cairo_t* cr, const std::vector<ui::Rect>& areas, bool clear = true);
    // Renders view's bounds to an ARGB surface at scale (pixels per point).
    static cairo_surface_t* render(ui::View& view, double scale, bool opaque);
    // Renders the screen (every visible window) to an ARGB surface at scale.
    static cairo_surface_t* renderScreen(double scale);
    static bool writePng(ui::View& view, const std::filesystem::path& path, double scale);
    static bool writeScreenPng(const std::filesystem::path& path, double scale);
};

}  // namespace gfx

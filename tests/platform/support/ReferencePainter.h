#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace testsupport {

// A painting of the visible windows written apart from gfx::Painter, for tests of
// the painter's partial repaints and of the views' marks: every shown view of every
// window, back to front, as it shows now (ui::Presentation), with no culling, no
// painting reach and no subview index. Where it paints a view it takes the
// painter's drawing steps (shadow, background, content, subviews, border, group
// opacity), so that both paint the same pixels under the same clip. (Under
// different clips they may not: Cairo smooths an edge that crosses a clip's border
// a little otherwise, by up to some ten levels where translucent fills stack.)
// Pictures are ARGB images of the screen at a whole scale (pixels per point), their
// device scale set. Main thread.
class ReferencePainter {
public:
    // A new picture of the screen painted whole now; the caller destroys it.
    static cairo_surface_t* paintScreen(int scale);
    // Repaints areas (screen points, whole points) of picture as a frame of the
    // host's window repaints them: cleared and painted, clipped to the areas.
    static void repaint(cairo_surface_t* picture, const std::vector<ui::Rect>& areas);

    // Where two pictures of one size and scale differ by more than two levels in a
    // channel (the repaint check's tolerance).
    struct Difference {
        long pixels = 0;
        ui::Rect area;      // the smallest rectangle holding them, in screen points
        std::string first;  // the first in reading order: its place and both colours
    };
    // Compares the pixels within areas (screen points), or outside them.
    static Difference differenceWithin(cairo_surface_t* picture, cairo_surface_t* reference,
                                       const std::vector<ui::Rect>& areas);
    static Difference differenceOutside(cairo_surface_t* picture, cairo_surface_t* reference,
                                        const std::vector<ui::Rect>& areas);
};

}  // namespace testsupport

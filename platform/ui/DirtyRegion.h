#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

// The parts of the screen whose painting changed since the host last painted, in
// screen points. Views add to it: View::setNeedsDisplay for their own content, the
// view setters of geometry, visibility, colour and hierarchy and the layer's look
// for everything a view and its subviews may paint (where the running animations
// show it), and running layer animations once per frame (markAnimationFrames). The
// host repaints the union of the areas and takes them. Main thread.
class DirtyRegion {
public:
    // More separate areas than this are merged into their bounds.
    static constexpr size_t kMaxAreas = 8;

    static void add(const Rect& screenArea);
    static void addScreen();
    static bool isEmpty();
    // The areas, none overlapping another.
    static const std::vector<Rect>& areas();
    // The smallest rectangle holding every area; empty when nothing changed.
    static Rect bounds();
    // The areas, leaving the region empty.
    static std::vector<Rect> take();
    // Lets each view of the visible windows that runs a layer animation, or animates
    // its content, mark what its next frame repaints (View::markAnimationFrame).
    // Returns whether any runs where it can show: animations wholly out of sight
    // keep no frames coming.
    static bool markAnimationFrames();
    // Runs when the region gains an area while empty (the host schedules a frame).
    static void setObserver(std::function<void()> observer);
};

}  // namespace ui

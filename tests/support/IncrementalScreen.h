#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/RepaintCheck.h"
#include "platform/gfx/ScreenCanvas.h"

namespace testsupport {

// The host window's painting without the window: a picture of the screen at a
// scale (2 unless given), painted whole when made and then frame by frame only
// where the views marked a change (ui::DirtyRegion), as the host's frames do; and
// the repaint check of that picture against a full painting. For tests that a
// change or an animation leaves no stale paint.
class IncrementalScreen {
public:
    explicit IncrementalScreen(int scale = 2);

    // One frame: the windows laid out, what running animations repaint marked, the
    // marked areas repainted. Returns the areas repainted (screen points, grown to
    // whole points).
    std::vector<ui::Rect> frame();
    // The repaint check of the picture now: nothing, or where it is stale.
    std::optional<gfx::RepaintCheck::Difference> staleness() const;
    // The picture kept from frame to frame.
    cairo_surface_t* picture() const { return canvas_.surface(); }

private:
    gfx::ScreenCanvas canvas_;
    int scale_;
};

}  // namespace testsupport

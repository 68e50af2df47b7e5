#pragma once

#include <optional>

#include "platform/gfx/RepaintCheck.h"
#include "platform/gfx/ScreenCanvas.h"

namespace testsupport {

// The host window's painting without the window: a picture of the screen at scale
// 2, painted whole when made and then frame by frame only where the views marked a
// change (ui::DirtyRegion), as the host's frames do; and the repaint check of that
// picture against a full painting. For tests that a change or an animation leaves
// no stale paint.
class IncrementalScreen {
public:
    IncrementalScreen();

    // One frame: the windows laid out, what running animations repaint marked, the
    // marked areas repainted.
    void frame();
    // The repaint check of the picture now: nothing, or where it is stale.
    std::optional<gfx::RepaintCheck::Difference> staleness() const;

private:
    gfx::ScreenCanvas canvas_;
};

}  // namespace testsupport

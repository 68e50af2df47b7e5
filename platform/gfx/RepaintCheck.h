#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace gfx {

class ScreenCanvas;

// The repaint check: whether a picture kept up by repainting only the marked areas
// (ScreenCanvas) shows what a full painting of the same views shows at the same
// moment (ui::FrameTime). A difference is stale paint: a view changed without
// marking what it changed, or painted outside what it marks. The host runs the
// check after every frame when GAMEHOST_REPAINT_CHECK is set: "1" ends the run
// with a failure at the first difference, "report" logs every difference and
// paints the picture whole again. Main thread.
class RepaintCheck {
public:
    enum class Mode { Off, Fail, Report };
    static Mode modeFromEnvironment();

    struct Difference {
        ui::Rect area;       // the first differing rectangle, in screen points
        std::string report;  // the area and the views that cover it, front to back
    };
    // Compares canvas with a full painting of the visible windows at the canvas's
    // size and scale, within areas (screen points; all of the picture when empty).
    // A pixel differs when a channel is more than two levels off (clipped painting
    // may round a gradient a level apart). The first difference in reading order,
    // grown to the differing pixels that touch it, is the one reported.
    static std::optional<Difference> compare(const ScreenCanvas& canvas, const std::vector<ui::Rect>& areas = {});
    // The views of the visible windows whose painting as shown now meets area
    // (screen points), front to back, one a line: type, text, identifier, place.
    static std::string viewsCovering(const ui::Rect& area);
};

}  // namespace gfx

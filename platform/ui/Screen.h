#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// The device's main screen, from the device facts (the host's profile).
class Screen {
public:
    static Rect bounds();
    static double scale();
    // Insets of the screen's unsafe edges (rounded corners, sensor housing), set by
    // the host from its device profile.
    static EdgeInsets safeAreaInsets();
    static void setSafeAreaInsets(EdgeInsets insets);
};

}  // namespace ui

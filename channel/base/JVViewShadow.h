#pragma once

#include "platform/ui/Geometry.h"

namespace ui {
class View;
}

// The card look of the account centre's views: rounded corners and a soft light
// grey shadow (RGB 230, 230, 230 at 0.9), content not clipped so that the shadow
// shows. Class operations only; main queue.
class JVViewShadow {
public:
    static void setShadowWithCornerRadius(ui::View& view, double cornerRadius, double shadowRadius, ui::Size offset);
    // Corner radius r, shadow radius 3, no offset.
    static void setShadowWithRadius(ui::View& view, double r);
};

#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Button;
}

// The cover that the props pop-ups and screens lay under themselves: a button
// without action over the given bounds, holding a dark blur, so the game behind
// shows dimmed and takes no touch. The pop-ups' cover is clear under a blur at
// alpha 0.5; the screen containers' is black at alpha 0.5 under a blur at 0.4.
// Main queue only.
class PropsCover {
public:
    static std::shared_ptr<ui::Button> make(ui::Rect bounds, ui::Color background = ui::Color::clear(),
                                             double blurAlpha = 0.5);
};

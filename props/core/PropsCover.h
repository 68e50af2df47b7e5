#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {
class Button;
}

// The cover that the props pop-ups and screens lay under themselves: a clear button
// without action over the given bounds, under a dark blur at alpha 0.5, so the game
// behind shows dimmed and takes no touch. Main queue only.
class PropsCover {
public:
    static std::shared_ptr<ui::Button> make(ui::Rect bounds);
};

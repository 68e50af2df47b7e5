#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen. Locations are kept in window coordinates.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Point windowLocation;
    Point startWindowLocation;
    std::weak_ptr<View> view;  // the view the touch began on
    int tapCount = 1;

    Point locationInView(const View* view) const;
};

}  // namespace ui

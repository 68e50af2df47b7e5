#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Touch.h"

namespace ui {

class GestureRecognizer;
class View;

// Delivers one finger's touches within a window: the deepest view under the finger
// gets touchesBegan/Moved/Ended, and the gesture recognizers of that view and its
// ancestors watch the same touches; a recognised gesture that cancels touches
// turns the view's ending into touchesCancelled. Tap recognizers above an enabled
// control leave the control's taps to it.
class TouchRouter {
public:
    // Returns true when a native view took the touch (false: nothing there, so
    // the host hands it to whatever lies below, such as the web page).
    bool route(View& root, TouchPhase phase, Point windowPoint);
    bool isTracking() const { return !view_.expired(); }

private:
    std::weak_ptr<View> view_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    Touch touch_;
    bool viewCancelled_ = false;
};

}  // namespace ui

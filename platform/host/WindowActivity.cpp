/*
 * Folds two separate reports, focus and visibility, into one foreground state and tells the
 * application only when that combined state flips.
 */
#include "platform/host/WindowActivity.h"

#include "platform/ui/Application.h"

namespace host {

void WindowActivity::focusChanged(bool focused) {
    focused_ = focused;
    update();
}

void WindowActivity::visibilityChanged(bool visible) {
    visible_ = visible;
    update();
}

void WindowActivity::update() {
    const bool foreground = focused_ && visible_;
    if (foreground == foreground_) return;
    // Stored before the call below, so a report arriving during it is compared with the new state.
    foreground_ = foreground;
    if (foreground) {
        ui::Application::shared().enterForeground();
    } else {
        ui::Application::shared().enterBackground();
    }
}

}  // namespace host

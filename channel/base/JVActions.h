#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace ui {
class Button;
}

// Binds a control's taps to an action of its owner, as the interface files wire a
// control to its owner's action: the owner is held weakly, so a control never keeps
// the screen or view that made it alive. Class operations only; main queue.
class JVActions {
public:
    // The action takes the sender as Sender (a Button unless said otherwise).
    template <typename Owner, typename Sender = ui::Button>
    static void connect(ui::Control& control, const std::shared_ptr<Owner>& owner, void (Owner::*action)(Sender&)) {
        std::weak_ptr<Owner> weak = owner;
        control.addTarget(
            [weak, action](ui::Control& sender) {
                if (auto self = weak.lock()) ((*self).*action)(static_cast<Sender&>(sender));
            },
            ui::kControlEventTouchUpInside);
    }

    template <typename Owner>
    static void connect(ui::Control& control, const std::shared_ptr<Owner>& owner, void (Owner::*action)()) {
        std::weak_ptr<Owner> weak = owner;
        control.addTarget(
            [weak, action](ui::Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ui::kControlEventTouchUpInside);
    }
};

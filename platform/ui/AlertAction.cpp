/*
 * Holds a button's title, style and handler, and gives the handler up on its first run.
 */
#include "platform/ui/AlertAction.h"

namespace ui {

std::shared_ptr<AlertAction> AlertAction::actionWithTitle(std::string title, Style style, Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
}

AlertAction::AlertAction(std::string title, Style style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

void AlertAction::runHandler() {
    auto handler = std::move(handler_);
    // A moved-from std::function has no specified value, so it is cleared, and before the call: a
    // handler that comes back here finds none.
    handler_ = nullptr;
    if (handler) handler(*this);
}

}  // namespace ui

/*
 * Guards a tapped button for the length of one request and routes both outcomes through finish().
 * begin() must have returned true before the request is sent; the success or failure block then
 * calls end() on the main queue, so the caller need not free the button itself.
 */
#include "props/screens/PropsTapRequest.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsOverlay.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"

bool PropsTapRequest::begin(ui::Button& button) {
    if (!button.isEnabled()) return false;
    button.setEnabled(false);
    return true;
}

void PropsTapRequest::end(const std::weak_ptr<ui::Button>& button) {
    if (auto shown = button.lock()) shown->setEnabled(true);
}

VZJHPropsGiftsViewModel::ValueBlock PropsTapRequest::success(std::weak_ptr<PropsPageCell> page,
                                                             std::weak_ptr<ui::Button> button, std::string message,
                                                             std::any reloadDatum) {
    // PropsLogin is captured as the block is made, so finish() compares the answer with the login
    // that sent the request, not the one current when it arrives.
    return [login = PropsLogin(), page = std::move(page), button = std::move(button), message = std::move(message),
            reloadDatum = std::move(reloadDatum)](const base::Value&) {
        finish(login, page, button, message, reloadDatum);
    };
}

VZJHPropsGiftsViewModel::Failure PropsTapRequest::failure(std::weak_ptr<PropsPageCell> page,
                                                          std::weak_ptr<ui::Button> button, std::any reloadDatum) {
    return [login = PropsLogin(), page = std::move(page), button = std::move(button),
            reloadDatum = std::move(reloadDatum)](const std::optional<std::string>& message) {
        finish(login, page, button, message, reloadDatum);
    };
}

void PropsTapRequest::finish(const PropsLogin& login, std::weak_ptr<PropsPageCell> page,
                             std::weak_ptr<ui::Button> button, std::optional<std::string> message,
                             std::any reloadDatum) {
    base::Dispatch::main().async([login, page = std::move(page), button = std::move(button),
                                  message = std::move(message), reloadDatum = std::move(reloadDatum)] {
        // The button is freed before the checks, because it must take taps again even when the
        // page is gone or the login has ended.
        end(button);
        auto owner = page.lock();
        if (!owner || login.ended()) return;
        // Without a message no overlay appears, but the reload event is still sent.
        if (message) propsMessageOverlay().showError(*message);
        if (owner->eventHandlerBlock()) owner->eventHandlerBlock()(PropsEventReload, reloadDatum);
    });
}

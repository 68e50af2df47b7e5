#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "props/core/VZJHPropsGiftsViewModel.h"

namespace ui {
class Button;
}
class PropsLogin;
class PropsPageCell;

// A request that the player's tap sends from a page (a claim, a sign-in, an
// exchange). The tapped button takes no further taps until the request has
// answered, whatever comes and goes meanwhile (the loading overlay leaves with the
// end of any request), so one tap sends one request. A request that did not
// succeed tells the player so and asks the page's screen to reload the menu: the
// server may have done the work although its answer was lost, and the page shows
// what the server holds. A request belongs to the login it was sent under
// (PropsLogin): its answer after a logout only frees the button. Stateless; main
// queue.
class PropsTapRequest {
public:
    // Makes the button busy (not enabled); false, changing nothing, while it is
    // busy already.
    static bool begin(ui::Button& button);
    // Makes the button take taps again; nothing when it is gone.
    static void end(const std::weak_ptr<ui::Button>& button);
    // The success block of such a request, made as it is sent and called on any
    // queue: on the main queue it frees the button and, while the page is still
    // there and no logout has come, shows message and sends the page's reload event
    // with reloadDatum. A page gone meanwhile (its screen closed) hears nothing.
    static VZJHPropsGiftsViewModel::ValueBlock success(std::weak_ptr<PropsPageCell> page,
                                                       std::weak_ptr<ui::Button> button, std::string message,
                                                       std::any reloadDatum);
    // The failure block of such a request: the same with the failure's text (none:
    // the client has shown it).
    static VZJHPropsGiftsViewModel::Failure failure(std::weak_ptr<PropsPageCell> page, std::weak_ptr<ui::Button> button,
                                                    std::any reloadDatum);

private:
    static void finish(const PropsLogin& login, std::weak_ptr<PropsPageCell> page, std::weak_ptr<ui::Button> button,
                       std::optional<std::string> message, std::any reloadDatum);
};

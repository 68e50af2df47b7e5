/*
 * Sends a claim through a request supplied by the caller and brings its outcome back to the main
 * queue. The shared flag inFlight_ is both the lock against a second claim and, through a weak
 * pointer, the sign that the owner still exists.
 */
#include "props/mall/MallClaim.h"

#include "platform/base/Dispatch.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"

void MallClaim::send(const Request& request, std::function<void()> reload, std::optional<std::string> grantedText) {
    if (*inFlight_) return;
    *inFlight_ = true;
    const std::weak_ptr<bool> claim = inFlight_;
    const PropsLogin login;
    request(
        [claim, login, reload, grantedText] {
            base::Dispatch::main().async([claim, login, reload, grantedText] {
                auto inFlight = claim.lock();
                // Freed before the login check, so an answer after a logout can't block the next
                // claim. The granted text needs no owner, but reload does.
                if (inFlight) *inFlight = false;
                if (login.ended()) return;
                if (grantedText) propsMessageOverlay().showError(*grantedText);
                if (inFlight) reload();
            });
        },
        [claim, login, reload](const std::optional<std::string>& text) {
            base::Dispatch::main().async([claim, login, reload, text] {
                auto inFlight = claim.lock();
                if (!inFlight) return;
                *inFlight = false;
                if (login.ended()) return;
                PropsSignedRequest::showFailure(text);
                reload();
            });
        });
}

void MallClaim::sendEntry(const std::shared_ptr<PropsPageCell>& page, const std::string& menuId, const RPList& entry,
                          const std::string& path) {
    const std::weak_ptr<PropsPageCell> weak = page;
    // Capturing by reference works because send calls the request before it returns; the blocks
    // that run later hold copies or a weak page.
    send(
        [&page, &menuId, &entry, &path](const Answered& answered, const Failed& failed) {
            page->viewModel()->getpropInfiniteWithMenuID(
                menuId, page->userInfo(), entry, path, [answered](const base::Value&) { answered(); }, failed);
        },
        [weak, menuId] {
            auto shown = weak.lock();
            if (shown && shown->eventHandlerBlock()) shown->eventHandlerBlock()(PropsEventReload, menuId);
        },
        std::string(kGranted));
}

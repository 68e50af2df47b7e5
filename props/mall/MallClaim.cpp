#include "props/mall/MallClaim.h"

#include "platform/base/Dispatch.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsSignedRequest.h"

void MallClaim::send(const Request& request, std::function<void()> reload, std::optional<std::string> grantedText) {
    if (*inFlight_) return;
    *inFlight_ = true;
    const std::weak_ptr<bool> claim = inFlight_;
    const PropsLogin login;
    request(
        [claim, login, reload, grantedText] {
            base::Dispatch::main().async([claim, login, reload, grantedText] {
                auto inFlight = claim.lock();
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

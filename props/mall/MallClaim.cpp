#include "props/mall/MallClaim.h"

#include "platform/base/Dispatch.h"
#include "props/core/PropsSignedRequest.h"

void MallClaim::send(const Request& request, std::function<void()> reload) {
    if (*inFlight_) return;
    *inFlight_ = true;
    const std::weak_ptr<bool> claim = inFlight_;
    request(
        [claim, reload] {
            base::Dispatch::main().async([claim, reload] {
                auto inFlight = claim.lock();
                if (!inFlight) return;
                *inFlight = false;
                reload();
            });
        },
        [claim, reload](const std::optional<std::string>& text) {
            base::Dispatch::main().async([claim, reload, text] {
                auto inFlight = claim.lock();
                if (!inFlight) return;
                *inFlight = false;
                PropsSignedRequest::showFailure(text);
                reload();
            });
        });
}

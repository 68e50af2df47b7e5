/*
 * Screens the texts a can-enter check needs, sends the check through the state's tool and passes
 * its outcome on as one string. Both completion blocks hold the object weakly and meet in answer,
 * which looks up the listener only at that moment.
 */
#include "core/CoreCanEnter.h"

#include "core/CoreOverlay.h"
#include "core/VZJHGokDataFormat.h"

void CoreCanEnter::vzjh_canEnterGameWithServiceID(const std::string& serviceId, const std::string& serviceName) {
    // The first blank text in this order picks the message: with server id and login both blank,
    // only kBlankServiceId shows. The dereference of super_user_id below relies on this test.
    const char* blank = VZJHGokDataFormat::isBlankString(serviceId)               ? kBlankServiceId
                        : VZJHGokDataFormat::isBlankString(serviceName)           ? kBlankServiceName
                        : VZJHGokDataFormat::isBlankString(state_->super_user_id) ? kNoLogin
                                                                                  : nullptr;
    if (blank) {
        coreMessageOverlay().showError(blank);
        return;
    }
    auto weak = weak_from_this();
    state_->tool.vzjh_canEnterGameWithServiceID(
        serviceId, serviceName, *state_->super_user_id, state_->loginMark(),
        [weak](const std::string& accepted) {
            if (auto self = weak.lock()) self->answer(accepted);
        },
        // A refusal and a transport failure alike.
        [weak](const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->answer("0");
        });
}

void CoreCanEnter::answer(const std::string& text) const {
    if (auto listener = state_->listener.lock()) listener->canEnterListenCallBack(text);
}

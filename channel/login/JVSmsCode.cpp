/*
 * Requests an SMS code and takes the button through the wait: disabled at once, then counting down
 * on success or ready again on failure.
 */
#include "channel/login/JVSmsCode.h"

#include "channel/base/HVJMessage.h"
#include "channel/base/JVLoginAPI.h"
#include "platform/ui/CountDownButton.h"

void JVSmsCode::send(const std::shared_ptr<ui::CountDownButton>& button, const std::string& number,
                     const std::string& type, const std::shared_ptr<ui::View>& toastView,
                     const std::string& name) {
    // The callbacks hold button and view weakly, so a page closed during the request can be freed.
    std::weak_ptr<ui::CountDownButton> weakButton = button;
    std::weak_ptr<ui::View> weakView = toastView;
    // The button takes no tap until the request answers.
    button->setEnabled(false);
    JVLoginAPI::getSdkCodeWithNumber(
        number, name, type,
        [weakButton, weakView](const JVBaseResponse& reply) {
            HVJMessage::showMessage(reply.mesage, weakView.lock());
            // The button is still disabled here; enabling it after the 30 seconds is left to the
            // count-down.
            if (auto shown = weakButton.lock()) shown->start(kCountDownSeconds);
        },
        [weakButton, weakView](const std::string& message) {
            HVJMessage::showMessage(message, weakView.lock());
            if (auto shown = weakButton.lock()) {
                shown->reset();
                // No count-down runs after a failure, so without this the player couldn't ask
                // again.
                shown->setEnabled(true);
            }
        });
}

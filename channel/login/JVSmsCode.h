#pragma once

#include <memory>
#include <string>

namespace ui {
class CountDownButton;
class View;
}  // namespace ui

// The SMS-code button of the phone page, the forgotten-password form and the
// account centre's phone dialogs: asks the channel server for a code and runs the
// button's 30-second count-down when it was sent. Main queue.
class JVSmsCode {
public:
    static constexpr int kCountDownSeconds = 30;

    // Sends number, the user name (empty unless given) and the code type; the
    // server's message shows as a toast over toastView. The button is disabled until
    // the request answers; a refusal leaves it ready again.
    static void send(const std::shared_ptr<ui::CountDownButton>& button, const std::string& number,
                     const std::string& type, const std::shared_ptr<ui::View>& toastView,
                     const std::string& name = std::string());
};

#pragma once

#include <memory>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class CountDownButton;
}  // namespace ui

// The forgotten-password form: phone number, SMS code and a new password. Nib
// "JVSuForgetView"; main queue.
class JVSuForgetView : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr double kCloseDelay = 0.5;

    // Asks for a code (type "5") without checking the number first.
    void doSendCode(ui::CountDownButton& sender);
    // Phone of 11, password of at least 6, a code; then "Sdkhome/forgetpassword".
    // The server's message shows; a reply with "a" 1 closes the form 0.5 s later.
    // One reset at a time: a tap while one runs does nothing.
    void doCommit();
    // Empties the fields, removes the cover when there is one, and leaves; the
    // answer of a reset still running then changes nothing.
    void doClose();
    // The new password shows as plain text while the button is selected.
    void showPwdOrHide(ui::Button& sender);
    bool isOK();

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    std::shared_ptr<ui::TextField> numF;
    std::shared_ptr<ui::TextField> codeF;
    std::shared_ptr<ui::TextField> pwdF;
    std::shared_ptr<ui::CountDownButton> codeBtn;
    bool isShowCover = false;

private:
    void toast(const std::optional<std::string>& message);

    bool resetting_ = false;  // a reset request runs
    unsigned showing_ = 0;    // how often the form was closed: each close ends a showing
};

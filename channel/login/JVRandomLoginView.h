#pragma once

#include <memory>

#include "channel/login/JVLoginPageView.h"

namespace ui {
class Button;
}

// The one-tap registration page: a user name the channel server suggests and a
// password the player chooses. Nib "JVRandomLoginView".
class JVRandomLoginView : public JVLoginPageView {
public:
    // Asks the server for a suggested user name ("login/oneRegister"); a reply with
    // status 1 fills nameF, anything else leaves it empty without a word.
    void awakeFromNib() override;
    void doLoginBtnClick() { loginBtnClick(); }
    // The password shows as plain text while the button is selected.
    void showOrHidePwd(ui::Button& sender);
    // Agreement, user name of at least 6, password of at least 6.
    bool isOK() override;

    std::shared_ptr<ui::TextField> nameF;
    std::shared_ptr<ui::TextField> pwdF;

protected:
    std::shared_ptr<ui::TextField> firstField() const override { return nameF; }
    std::shared_ptr<ui::TextField> secondField() const override { return pwdF; }
};

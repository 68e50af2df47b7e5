#pragma once

#include <memory>

#include "channel/login/JVLoginPageView.h"

namespace ui {
class CountDownButton;
}

// The phone page of the login window: phone number and SMS code. Its code button
// asks for the code itself (type "8"). Nib "JVPhoneLoginView".
class JVPhoneLoginView : public JVLoginPageView {
public:
    // Phone of 11 characters, else "请检查手机号"; then the code request and the
    // button's count-down.
    void getCode(ui::CountDownButton& sender);
    // Agreement, phone length exactly 11, code not empty.
    bool isOK() override;

    std::shared_ptr<ui::TextField> phoneF;
    std::shared_ptr<ui::TextField> codeF;
    std::shared_ptr<ui::CountDownButton> codeBtn;

protected:
    std::shared_ptr<ui::TextField> firstField() const override { return phoneF; }
    std::shared_ptr<ui::TextField> secondField() const override { return codeF; }
};

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ui {
class CountDownButton;
}

// The account centre's bind-phone dialog: a phone number and its SMS code bind the
// number to the account ("Sdkhome/bdtel"). It sits on its owner's cover view and
// closes by removing the cover and itself. Nib "JVSuBangView"; main queue.
class JVSuBangView : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr char kCodeType[] = "4";

    // Asks for a code (type "4") for the number as typed.
    void doSendCode(ui::CountDownButton& sender);
    // isOK, then the binding; success hands backBlock the masked number and closes.
    // One binding at a time: a tap while one is under way does nothing.
    void doCommit();
    // A number of exactly 11 characters ("请输入正确的手机号"), then a code
    // ("请输入验证码"), each shown as a toast over the dialog when missing.
    bool isOK();
    // Empties the fields and removes the cover and the dialog.
    void doClose();
    // The first 3 characters, "****", and the characters from index 7 on.
    static std::string maskedNumber(const std::string& number);

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    std::shared_ptr<ui::TextField> numF;
    std::shared_ptr<ui::TextField> codeF;
    std::shared_ptr<ui::CountDownButton> codeBtn;
    std::function<void(const std::string& phone)> backBlock;

private:
    void toast(const std::optional<std::string>& message);

    bool committing_ = false;  // set while a binding is under way
};

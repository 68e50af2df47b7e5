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

// The account centre's unbind-phone dialog: an SMS code sent to the bound number
// unbinds it ("Sdkhome/jiebang"). It sits on its owner's cover view and closes by
// removing the cover and itself. Nib "JVSuJieView"; main queue.
class JVSuJieView : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr char kCodeType[] = "7";

    // Asks for a code (type "7") for the logged-in player; the server sends it to
    // the bound number.
    void doGetCode(ui::CountDownButton& sender);
    // A code ("请输入验证码" when empty), then the unbinding; success runs backBlock
    // and closes. One unbinding at a time: a tap while one is under way does nothing.
    void doCommit();
    // Empties the field and removes the cover and the dialog.
    void doClose();

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    std::shared_ptr<ui::TextField> codeF;
    std::shared_ptr<ui::CountDownButton> codeBtn;
    std::function<void()> backBlock;

private:
    void toast(const std::optional<std::string>& message);

    bool committing_ = false;  // set while an unbinding is under way
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/base/LoginResult.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}

// The account centre's real-name form: legal name and identity-card number, sent to
// the channel server's real-name check. Shown on a cover of its own (isShowCover)
// or bare; nothing in the centre opens it yet. Nib "JVSuRzView"; main queue.
class JVSuRzView : public ui::View, public ui::TextFieldDelegate {
public:
    // Keeps the login being completed and hides the close button.
    void setLoginData(const std::optional<LoginResult>& data);
    // A name ("请输入姓名"), then an identity-card number ("请输入身份证号"), each
    // shown as a toast when its field is empty.
    bool isOK();
    // isOK, then the check. Success stores the status (and copies it into
    // loginData), runs rzBlock once and closes the form. One check at a time, and
    // an answer that comes after the form closed changes nothing: the form has
    // continued without it.
    void doCommit();
    // Empties the fields; removes the cover when the form has one, else runs
    // rzBlock; then the form leaves.
    void doClose();

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    std::shared_ptr<ui::TextField> nameF;
    std::shared_ptr<ui::TextField> codeF;
    std::shared_ptr<ui::Button> closeBtn;
    std::optional<LoginResult> loginData;
    std::function<void()> rzBlock;
    bool isShowCover = false;

private:
    // Empties the fields, removes the cover when there is one, and leaves.
    void close();
    void toast(const std::optional<std::string>& message);

    bool checking_ = false;  // set while a check is under way, until it answers or the form closes
    uint64_t closings_ = 0;  // raised by every close: a check of an earlier showing is stale
};

#pragma once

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

// The real-name form: the player's name and ID number, checked by the channel
// server. On the login window's panel it is forced or skippable by the login reply;
// in the account centre it sits on a cover view of its owner. Nib "JVLoginRzView".
class JVLoginRzView : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr double kForcedSubmitLeft = 15;
    static constexpr double kSkippableSubmitLeft = 157.5;

    // Stores the login reply and sets the mode from its isMustRZ: forced hides the
    // close button and puts the submit button at 15, skippable at 157.5.
    void setLoginData(const std::optional<LoginResult>& loginData);
    // The leading constraint of the submit button.
    double rzBtnLeft() const { return rzBtnLeft_; }
    void setRzBtnLeft(double left);

    // Name, then ID number; then the check request. Success stores the real-name
    // status (and updates loginData), runs rzBlock and closes the form. One check at
    // a time: a tap while one runs does nothing.
    void doCommit();
    // Empties the fields; with a cover removes it (rzBlock does not run), without
    // one runs rzBlock; then the form leaves. The answer of a check still running
    // then changes nothing.
    void doClose();
    void showDetail();
    // Opens the box address of the login state with the system.
    void doReceive();
    bool isOK();

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    std::shared_ptr<ui::TextField> nameF;
    std::shared_ptr<ui::TextField> codeF;
    std::shared_ptr<ui::Button> closeBtn;
    std::shared_ptr<ui::Button> submitBtn;
    std::optional<LoginResult> loginData;
    std::function<void()> rzBlock;
    bool isShowCover = false;
    std::function<void()> goToDetail;
    std::function<void(const std::string& url)> goToReceive;

private:
    // Empties the fields, removes the cover when there is one, and leaves.
    void close();

    double rzBtnLeft_ = kSkippableSubmitLeft;
    // The number of the check that runs, if one does; checks_ counts every check sent.
    std::optional<unsigned> pendingCheck_;
    unsigned checks_ = 0;
};

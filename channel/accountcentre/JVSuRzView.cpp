/*
 * Checks that both fields hold text, sends them to the real-name check and passes the outcome on
 * to ShareVale, loginData and rzBlock. doCommit opens a check and close ends the showing. They
 * share checking_, which bars a second check, and closings_, whose value at sending is compared
 * with its value at the answer. A form closed and shown again can thus start a new check while an
 * old one is still out.
 */
#include "channel/accountcentre/JVSuRzView.h"

#include "channel/base/HVJMessage.h"
#include "channel/base/JVLoginAPI.h"
#include "channel/base/ShareVale.h"
#include "platform/ui/Button.h"

void JVSuRzView::toast(const std::optional<std::string>& message) {
    HVJMessage::showMessage(message, std::static_pointer_cast<ui::View>(shared_from_this()));
}

void JVSuRzView::setLoginData(const std::optional<LoginResult>& data) {
    loginData = data;
    closeBtn->setHidden(true);
}

bool JVSuRzView::isOK() {
    // Both fields only need text: the server checks the name and the number.
    const char* failure = nameF->text().empty() ? "请输入姓名" : codeF->text().empty() ? "请输入身份证号" : nullptr;
    // With both fields empty only the name is asked for; the number's turn comes once the name has
    // text.
    if (failure) toast(std::string(failure));
    return !failure;
}

void JVSuRzView::doCommit() {
    if (checking_ || !isOK()) return;
    endEditing(true);
    checking_ = true;
    std::weak_ptr<ui::View> weak = weak_from_this();
    // The answer belongs to this showing of the form: it ends the check, or is
    // dropped once the form has closed.
    auto current = [weak, closings = closings_]() -> std::shared_ptr<JVSuRzView> {
        auto self = std::static_pointer_cast<JVSuRzView>(weak.lock());
        if (!self || self->closings_ != closings) return nullptr;
        self->checking_ = false;
        return self;
    };
    JVLoginAPI::postRealNameToServerWithRealName(
        nameF->text(), codeF->text(),
        [current](const rzResult& reply) {
            auto self = current();
            if (!self) return;
            // The results are stored before rzBlock runs, so the block already finds the new
            // status.
            ShareVale::sharedInstance().setIsRz(reply.rzStatus);
            if (self->loginData) {
                self->loginData->isMustRZ = reply.isMustRZ;
                self->loginData->lmitTime = reply.lmitTime;
                self->loginData->rzStatus = reply.rzStatus;
            }
            if (self->rzBlock) self->rzBlock();
            self->close();
        },
        [current](const std::optional<std::string>& message) {
            if (auto self = current()) self->toast(message);
        });
}

void JVSuRzView::doClose() {
    if (!isShowCover && rzBlock) rzBlock();
    close();
}

void JVSuRzView::close() {
    ++closings_;
    checking_ = false;
    nameF->setText("");
    codeF->setText("");
    // Holds the form through the removals below: a superview may own the last reference, and the
    // object would then be destroyed inside its own method.
    auto self = shared_from_this();
    if (isShowCover) {
        // superview() must be read while the form is still attached, so the cover goes first.
        if (auto cover = superview()) cover->removeFromSuperview();
    }
    removeFromSuperview();
}

bool JVSuRzView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    if (&field == nameF.get()) codeF->becomeFirstResponder();
    return true;
}

void JVSuRzView::touchesBegan(const ui::Touch&) { endEditing(true); }

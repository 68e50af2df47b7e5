/*
 * Runs the real-name form from its mode to the server's answer. setLoginData() lays out the
 * buttons, doCommit() validates and sends one numbered check, and the answer updates the shared
 * state and the form's own loginData before rzBlock and close(). Both ways out, a successful check
 * and doClose(), end in close(), which also cancels a pending check.
 */
#include "channel/login/JVLoginRzView.h"

#include "channel/base/HVJMessage.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/JVLoginAPI.h"
#include "channel/base/ShareVale.h"
#include "platform/ui/Button.h"

void JVLoginRzView::setLoginData(const std::optional<LoginResult>& data) {
    loginData = data;
    const bool forced = data && data->isMustRZ;
    closeBtn->setHidden(forced);
    setRzBtnLeft(forced ? kForcedSubmitLeft : kSkippableSubmitLeft);
}

void JVLoginRzView::setRzBtnLeft(double left) {
    rzBtnLeft_ = left;
    const double right = submitBtn->right();
    submitBtn->setFrame({left, submitBtn->y(), right - left, submitBtn->height()});
}

bool JVLoginRzView::isOK() {
    const char* failure = nameF->text().empty() ? "请输入姓名" : codeF->text().empty() ? "请输入身份证号" : nullptr;
    if (!failure) return true;
    HVJMessage::showMessage(std::string(failure), std::static_pointer_cast<ui::View>(shared_from_this()));
    return false;
}

void JVLoginRzView::doCommit() {
    endEditing(true);
    if (pendingCheck_ || !isOK()) return;
    const unsigned check = ++checks_;
    pendingCheck_ = check;
    std::weak_ptr<ui::View> weak = weak_from_this();
    // The answer of a check that is no longer pending (the form was closed meanwhile,
    // and the login went on) changes nothing.
    auto pending = [weak, check]() -> std::shared_ptr<JVLoginRzView> {
        auto self = std::static_pointer_cast<JVLoginRzView>(weak.lock());
        // Numbers tell answers apart: if check 1 is dropped by closing and check 2 is sent, the
        // answer to 1 finds 2 pending and must not clear it.
        if (!self || self->pendingCheck_ != check) return nullptr;
        self->pendingCheck_.reset();
        return self;
    };
    JVLoginAPI::postRealNameToServerWithRealName(
        nameF->text(), codeF->text(),
        [pending](const rzResult& reply) {
            auto self = pending();
            if (!self) return;
            ShareVale::sharedInstance().setIsRz(reply.rzStatus);
            // Updated before rzBlock runs, because the login window's block copies loginData back
            // from this form.
            if (self->loginData) {
                self->loginData->isMustRZ = reply.isMustRZ;
                self->loginData->lmitTime = reply.lmitTime;
                self->loginData->rzStatus = reply.rzStatus;
            }
            if (self->rzBlock) self->rzBlock();
            self->close();
        },
        [pending](const std::string& message) {
            if (auto self = pending()) HVJMessage::showMessage(message, self);
        });
}

void JVLoginRzView::doClose() {
    // rzBlock runs ahead of close(), so the fields and superview are still in place while the
    // owner reacts.
    if (!isShowCover && rzBlock) rzBlock();
    close();
}

void JVLoginRzView::close() {
    pendingCheck_.reset();
    nameF->setText("");
    codeF->setText("");
    if (isShowCover) {
        if (auto cover = superview()) cover->removeFromSuperview();
    }
    removeFromSuperview();
}

void JVLoginRzView::showDetail() {
    if (goToDetail) goToDetail();
}

void JVLoginRzView::doReceive() { JVExternalURL::openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl()); }

bool JVLoginRzView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    if (&field == nameF.get()) codeF->becomeFirstResponder();
    return true;
}

void JVLoginRzView::touchesBegan(const ui::Touch&) { endEditing(true); }

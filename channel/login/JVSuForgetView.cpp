/*
 * Sends the typed phone number, SMS code and new password as one reset request and closes the form
 * shortly after the server accepts it. While a request runs, resetting_ holds back a second one.
 * showing_ numbers the current showing, so that an answer or a delayed close can tell whether it
 * still belongs to the form on screen; doClose moves that number on and clears resetting_. Local
 * refusals and server messages go through toast, while the code request is left to JVSmsCode and
 * touches none of this state.
 */
#include "channel/login/JVSuForgetView.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/login/JVSmsCode.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"

namespace {

constexpr char kResetCodeType[] = "5";

}  // namespace

void JVSuForgetView::toast(const std::optional<std::string>& message) {
    HVJMessage::showMessage(message, std::static_pointer_cast<ui::View>(shared_from_this()));
}

// The button is passed on as a shared pointer made from the reference, so sender must already be
// owned by a shared_ptr.
void JVSuForgetView::doSendCode(ui::CountDownButton& sender) {
    JVSmsCode::send(std::static_pointer_cast<ui::CountDownButton>(sender.shared_from_this()), numF->text(),
                    kResetCodeType, std::static_pointer_cast<ui::View>(shared_from_this()));
}

// The checks are chained, so one message shows at a time, for the first rule that fails: a
// 10-digit number with an empty password brings up only the phone message. Only lengths are looked
// at here, not which characters were typed.
bool JVSuForgetView::isOK() {
    const char* failure = base::utf16Length(numF->text()) != 11 ? "请输入正确的手机号"
                          : base::utf16Length(pwdF->text()) < 6 ? "密码不少于6位"
                          : codeF->text().empty()               ? "请输入验证码"
                                                                : nullptr;
    if (failure) toast(std::string(failure));
    return !failure;
}

void JVSuForgetView::doCommit() {
    endEditing(true);
    // resetting_ is tested first, so a tap during a running request does not bring up a validation
    // message either.
    if (resetting_ || !isOK()) return;
    resetting_ = true;
    const base::Value params = {{"phone", numF->text()}, {"yzm", codeF->text()}, {"password", pwdF->text()}};
    std::weak_ptr<ui::View> weak = weak_from_this();
    // The lambda keeps the number as it was at the time of posting. A request sent during showing
    // 0 finds showing_ at 1 once the form has been closed, and its answer is dropped.
    const unsigned showing = showing_;
    // The answer to a form that was closed meanwhile (and may show again, for another
    // try) changes nothing.
    auto stillShowing = [weak, showing]() -> std::shared_ptr<JVSuForgetView> {
        auto form = std::static_pointer_cast<JVSuForgetView>(weak.lock());
        return form && form->showing_ == showing ? form : nullptr;
    };
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomeForgetpassword, params,
        [stillShowing](const std::optional<base::Value>& reply) {
            auto form = stillShowing();
            // A stale answer must leave resetting_ alone as well: doClose has already cleared it,
            // and a newer showing may have set it for its own request.
            if (!form) return;
            form->resetting_ = false;
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                form->toast(ReplyEnvelope::refusalText(reply, "b"));
                return;
            }
            form->toast(ReplyEnvelope::text(reply, "b"));
            // The check runs again when the delay ends, because the user may close the form in
            // between; without it doClose would empty a form that was opened anew.
            base::Dispatch::main().after(kCloseDelay, [stillShowing] {
                if (auto shown = stillShowing()) shown->doClose();
            });
        },
        [stillShowing](const ChannelError&) {
            if (auto form = stillShowing()) {
                form->resetting_ = false;
                form->toast(std::string(ReplyEnvelope::kServerError));
            }
        });
}

void JVSuForgetView::doClose() {
    ++showing_;
    resetting_ = false;
    numF->setText("");
    codeF->setText("");
    pwdF->setText("");
    if (isShowCover) {
        // The cover is the form's superview, so it has to be looked up while the form is still
        // inside it.
        if (auto cover = superview()) cover->removeFromSuperview();
    }
    removeFromSuperview();
}

void JVSuForgetView::showPwdOrHide(ui::Button& sender) {
    // The flip comes first, so the next line reads the new state: a button that becomes selected
    // turns secure entry off.
    sender.setSelected(!sender.isSelected());
    pwdF->setSecureTextEntry(!sender.isSelected());
}

// Return walks from phone number to password to code; on the code field it only ends the editing.
bool JVSuForgetView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    if (&field == numF.get())
        pwdF->becomeFirstResponder();
    else if (&field == pwdF.get())
        codeF->becomeFirstResponder();
    return true;
}

void JVSuForgetView::touchesBegan(const ui::Touch&) { endEditing(true); }

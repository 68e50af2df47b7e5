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

void JVSuForgetView::doSendCode(ui::CountDownButton& sender) {
    JVSmsCode::send(std::static_pointer_cast<ui::CountDownButton>(sender.shared_from_this()), numF->text(),
                    kResetCodeType, std::static_pointer_cast<ui::View>(shared_from_this()));
}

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
    if (!isOK()) return;
    const base::Value params = {{"phone", numF->text()}, {"yzm", codeF->text()}, {"password", pwdF->text()}};
    std::weak_ptr<ui::View> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomeForgetpassword, params,
        [weak](const std::optional<base::Value>& reply) {
            auto form = std::static_pointer_cast<JVSuForgetView>(weak.lock());
            if (!form) return;
            form->toast(ReplyEnvelope::text(reply, "b"));
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) return;
            base::Dispatch::main().after(kCloseDelay, [weak] {
                if (auto shown = std::static_pointer_cast<JVSuForgetView>(weak.lock())) shown->doClose();
            });
        },
        [weak](const ChannelError&) {
            if (auto form = std::static_pointer_cast<JVSuForgetView>(weak.lock()))
                form->toast(std::string("服务器错误"));
        });
}

void JVSuForgetView::doClose() {
    numF->setText("");
    codeF->setText("");
    pwdF->setText("");
    if (isShowCover) {
        if (auto cover = superview()) cover->removeFromSuperview();
    }
    removeFromSuperview();
}

void JVSuForgetView::showPwdOrHide(ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
    pwdF->setSecureTextEntry(!sender.isSelected());
}

bool JVSuForgetView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    if (&field == numF.get())
        pwdF->becomeFirstResponder();
    else if (&field == pwdF.get())
        codeF->becomeFirstResponder();
    return true;
}

void JVSuForgetView::touchesBegan(const ui::Touch&) { endEditing(true); }

/*
 * Runs the bind-phone dialog from the typed number to the closed view. doCommit passes the fields
 * through isOK, posts them and leaves the outcome to two reply blocks, which find the dialog again
 * through a weak pointer. committing_ covers the time between sending and either reply, so both
 * blocks have to clear it before they do anything else. A refusal or a failure leaves the dialog
 * open with its fields as they are, ready for another try.
 */
#include "channel/accountcentre/JVSuBangView.h"

#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVSmsCode.h"
#include "platform/base/Text.h"
#include "platform/ui/CountDownButton.h"

void JVSuBangView::toast(const std::optional<std::string>& message) {
    HVJMessage::showMessage(message, std::static_pointer_cast<ui::View>(shared_from_this()));
}

void JVSuBangView::doSendCode(ui::CountDownButton& sender) {
    // The number goes as typed; the server answers a wrong one with its message.
    JVSmsCode::send(std::static_pointer_cast<ui::CountDownButton>(sender.shared_from_this()), numF->text(), kCodeType,
                    std::static_pointer_cast<ui::View>(shared_from_this()));
}

bool JVSuBangView::isOK() {
    // Length is counted in UTF-16 units. The code is looked at only once the number has passed, so
    // a single toast shows at a time.
    if (base::utf16Length(numF->text()) != 11) {
        toast(std::string("请输入正确的手机号"));
        return false;
    }
    if (!codeF->text().empty()) return true;
    toast(std::string("请输入验证码"));
    return false;
}

std::string JVSuBangView::maskedNumber(const std::string& number) {
    const size_t length = base::utf16Length(number);
    // The early return also protects the subtraction below: length is unsigned, and length - 7
    // would wrap for a shorter number.
    if (length < 7) return number;
    // "12345678901" becomes "123****8901"; a number of exactly 7 units ends in the asterisks.
    return base::utf16Substring(number, 0, 3) + "****" + base::utf16Substring(number, 7, length - 7);
}

void JVSuBangView::doCommit() {
    if (committing_ || !isOK()) return;
    endEditing(true);
    // Copied so that the reply block masks the number that was sent, whatever the field holds by
    // then.
    const std::string number = numF->text();
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    params["tel"] = number;
    params["newcode"] = codeF->text();
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    committing_ = true;
    std::weak_ptr<ui::View> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomeBdtel, params,
        [weak, number](const std::optional<base::Value>& reply) {
            auto self = std::static_pointer_cast<JVSuBangView>(weak.lock());
            if (!self) return;
            self->committing_ = false;
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                self->toast(ReplyEnvelope::refusalText(reply, "b"));
                return;
            }
            // Runs before doClose, while the dialog is still in place; the number comes from the
            // captured copy, not from the field doClose empties.
            if (self->backBlock) self->backBlock(maskedNumber(number));
            self->doClose();
        },
        [weak](const ChannelError&) {
            auto self = std::static_pointer_cast<JVSuBangView>(weak.lock());
            if (!self) return;
            self->committing_ = false;
            self->toast(std::string("服务器错误"));
        });
}

void JVSuBangView::doClose() {
    numF->setText("");
    codeF->setText("");
    // Holds the dialog until the method ends, since leaving the view tree may release the last
    // other reference to it.
    auto self = shared_from_this();
    if (auto cover = superview()) cover->removeFromSuperview();
    removeFromSuperview();
}

bool JVSuBangView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    if (&field == numF.get()) codeF->becomeFirstResponder();
    return true;
}

void JVSuBangView::touchesBegan(const ui::Touch&) { endEditing(true); }

/*
 * Drives the unbinding dialog: doGetCode asks for an SMS code, and doCommit sends the typed code
 * with the player's name, channel and app id. committing_ spans the time from the request to its
 * answer and is cleared on success, refusal and failure alike. Success runs backBlock and then
 * doClose, while the other two show a toast and leave the dialog open with its text.
 */
#include "channel/accountcentre/JVSuJieView.h"

#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVSmsCode.h"
#include "platform/ui/CountDownButton.h"

void JVSuJieView::toast(const std::optional<std::string>& message) {
    HVJMessage::showMessage(message, std::static_pointer_cast<ui::View>(shared_from_this()));
}

void JVSuJieView::doGetCode(ui::CountDownButton& sender) {
    JVSmsCode::send(std::static_pointer_cast<ui::CountDownButton>(sender.shared_from_this()), std::string(), kCodeType,
                    std::static_pointer_cast<ui::View>(shared_from_this()),
                    ShareVale::sharedInstance().userName().value_or(""));
}

void JVSuJieView::doCommit() {
    // Tested before anything else, so a repeated tap neither shows a toast nor sends a second
    // request.
    if (committing_) return;
    if (codeF->text().empty()) {
        toast(std::string("请输入验证码"));
        return;
    }
    endEditing(true);
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    params["code"] = codeF->text();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    // Set only after the empty-code check has passed; set earlier, that return would leave the
    // dialog refusing later taps.
    committing_ = true;
    std::weak_ptr<ui::View> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomeJiebang, params,
        [weak](const std::optional<base::Value>& reply) {
            auto self = std::static_pointer_cast<JVSuJieView>(weak.lock());
            if (!self) return;
            // Cleared before the reply is judged, so a refused code can be corrected and sent
            // again.
            self->committing_ = false;
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                self->toast(ReplyEnvelope::refusalText(reply, "b"));
                return;
            }
            // The owner hears of the success while the dialog is still on its cover; backBlock may
            // be unset.
            if (self->backBlock) self->backBlock();
            self->doClose();
        },
        [weak](const ChannelError&) {
            auto self = std::static_pointer_cast<JVSuJieView>(weak.lock());
            if (!self) return;
            self->committing_ = false;
            self->toast(std::string("服务器错误"));
        });
}

void JVSuJieView::doClose() {
    codeF->setText("");
    // Removing the cover may drop the last reference to the dialog, so self holds it until its own
    // removal is done.
    auto self = shared_from_this();
    if (auto cover = superview()) cover->removeFromSuperview();
    removeFromSuperview();
}

bool JVSuJieView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void JVSuJieView::touchesBegan(const ui::Touch&) { endEditing(true); }

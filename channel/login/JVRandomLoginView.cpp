/*
 * Requests a suggested user name once the page is loaded from its nib, and checks the entries
 * before registration. The reply comes through a callback and touches nameF only while the page
 * still exists.
 */
#include "channel/login/JVRandomLoginView.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Text.h"
#include "platform/ui/Button.h"

void JVRandomLoginView::awakeFromNib() {
    base::Value params = base::Value::object();
    if (const auto appID = ShareVale::sharedInstance().appID()) params["z"] = *appID;
    // Held weakly so that a pending request doesn't keep the page alive; once it is gone, lock()
    // gives null and the reply is dropped.
    std::weak_ptr<ui::View> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kLoginOneRegister, params,
        [weak](const std::optional<base::Value>& reply) {
            auto self = std::static_pointer_cast<JVRandomLoginView>(weak.lock());
            if (!self || !ReplyEnvelope::succeeded(reply, ReplyEnvelope::kLetterStatus)) return;
            if (const auto name = ReplyEnvelope::text(reply, "b")) self->nameF->setText(*name);
        },
        nullptr);
}

void JVRandomLoginView::showOrHidePwd(ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
    // Reads the state flipped just above: a tap on the unselected button selects it, so secure
    // entry becomes false.
    pwdF->setSecureTextEntry(!sender.isSelected());
}

bool JVRandomLoginView::isOK() {
    return passes({{agreed(), "请确认用户协议"},
                   {base::utf16Length(nameF->text()) >= 6, "用户名不少于6位"},
                   {base::utf16Length(pwdF->text()) >= 6, "密码不能少于6位"}});
}

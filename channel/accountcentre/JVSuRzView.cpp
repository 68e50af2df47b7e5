#include "channel/accountcentre/JVSuRzView.h"

#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVLoginAPI.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Pattern.h"
#include "platform/ui/Button.h"

void JVSuRzView::toast(const std::optional<std::string>& message) {
    HVJMessage::showMessage(message, std::static_pointer_cast<ui::View>(shared_from_this()));
}

void JVSuRzView::setLoginData(const std::optional<LoginResult>& data) {
    loginData = data;
    closeBtn->setHidden(true);
}

bool JVSuRzView::isOK() {
    const std::string name = ChannelStrings::trimmedWhitespaceAndNewlineString(nameF->text());
    const std::string number = codeF->text();
    static const base::Pattern kIdNumber("[0-9]{17}[0-9Xx]");
    const char* failure = name.empty()                                   ? "请输入姓名"
                          : number.empty()                               ? "请输入身份证号"
                          : !kIdNumber.matchesWhole(number)              ? "请输入正确的身份证号"
                                                                         : nullptr;
    if (failure) toast(std::string(failure));
    return !failure;
}

void JVSuRzView::doCommit() {
    if (!isOK()) return;
    endEditing(true);
    std::weak_ptr<ui::View> weak = weak_from_this();
    JVLoginAPI::postRealNameToServerWithRealName(
        ChannelStrings::trimmedWhitespaceAndNewlineString(nameF->text()), codeF->text(),
        [weak](const rzResult& reply) {
            ShareVale::sharedInstance().setIsRz(reply.rzStatus);
            auto self = std::static_pointer_cast<JVSuRzView>(weak.lock());
            if (!self) return;
            if (self->loginData) {
                self->loginData->isMustRZ = reply.isMustRZ;
                self->loginData->lmitTime = reply.lmitTime;
                self->loginData->rzStatus = reply.rzStatus;
            }
            if (self->rzBlock) self->rzBlock();
            self->close();
        },
        [weak](const std::optional<std::string>& message) {
            if (auto self = std::static_pointer_cast<JVSuRzView>(weak.lock())) self->toast(message);
        });
}

void JVSuRzView::doClose() {
    if (!isShowCover && rzBlock) rzBlock();
    close();
}

void JVSuRzView::close() {
    nameF->setText("");
    codeF->setText("");
    auto self = shared_from_this();
    if (isShowCover) {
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

/*
 * Checks the phone page's entries twice: the number alone before an SMS code is requested, then
 * agreement, number and code before login.
 */
#include "channel/login/JVPhoneLoginView.h"

#include "channel/base/HVJMessage.h"
#include "channel/login/JVSmsCode.h"
#include "platform/base/Text.h"
#include "platform/ui/CountDownButton.h"

namespace {

constexpr size_t kPhoneLength = 11;
constexpr char kPhoneLoginCodeType[] = "8";

}  // namespace

void JVPhoneLoginView::getCode(ui::CountDownButton& sender) {
    const auto self = std::static_pointer_cast<ui::View>(shared_from_this());
    // The length is counted in UTF-16 units: 10 or 12 stop here with a toast, before the button is
    // disabled or a request is sent.
    if (base::utf16Length(phoneF->text()) != kPhoneLength) {
        HVJMessage::showMessage(std::string("请检查手机号"), self);
        return;
    }
    JVSmsCode::send(std::static_pointer_cast<ui::CountDownButton>(sender.shared_from_this()), phoneF->text(),
                    kPhoneLoginCodeType, self);
}

bool JVPhoneLoginView::isOK() {
    return passes({{agreed(), "请确认用户协议"},
                   {base::utf16Length(phoneF->text()) == kPhoneLength, "请检查手机号"},
                   {!codeF->text().empty(), "输入验证码"}});
}

/*
 * Carries out the input steps the login pages share: a login tap ends editing, asks the derived
 * page's isOK() and, if that passes, hands both field texts to loginBlock, while agreement links
 * go out through protocolBlock.
 */
#include "channel/login/JVLoginPageView.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJMessage.h"
#include "platform/ui/Button.h"

void JVLoginPageView::doProtocalBtnClick(ui::Button& sender) { sender.setSelected(!sender.isSelected()); }

void JVLoginPageView::goToWebVc(ui::Button& sender) {
    const bool user = sender.tag() == kUserAgreementTag;
    const std::string url = ChannelPaths::url(user ? ChannelPaths::kAgreementXieyi : ChannelPaths::kUserYinsi);
    if (protocolBlock) protocolBlock(url, user ? "用户协议" : "隐私协议");
}

void JVLoginPageView::loginBtnClick() {
    endEditing(true);
    if (!isOK()) return;
    if (loginBlock) loginBlock(firstField()->text(), secondField()->text());
}

bool JVLoginPageView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    if (&field == firstField().get()) secondField()->becomeFirstResponder();
    return true;
}

void JVLoginPageView::touchesBegan(const ui::Touch&) { endEditing(true); }

// Stops at the first false entry, so list order decides which toast shows: with {true, a}, {false,
// b}, {false, c} just b appears. An empty list passes.
bool JVLoginPageView::passes(const std::vector<std::pair<bool, const char*>>& checks) {
    for (const auto& [ok, message] : checks) {
        if (ok) continue;
        HVJMessage::showMessage(std::string(message), std::static_pointer_cast<ui::View>(shared_from_this()));
        return false;
    }
    return true;
}

bool JVLoginPageView::agreed() const { return protocolBtn && protocolBtn->isSelected(); }

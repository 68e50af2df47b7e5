/*
 * Fills in the stored user name, checks the entries before login and puts the forgotten-password
 * form on the window's panel.
 */
#include "channel/login/JVPwdLoginView.h"

#include "channel/base/ShareVale.h"
#include "channel/login/JVSuForgetView.h"
#include "platform/base/Text.h"
#include "platform/ui/SceneFactory.h"

void JVPwdLoginView::awakeFromNib() {
    const auto userName = ShareVale::sharedInstance().userName();
    if (userName && !userName->empty()) nameF->setText(*userName);
}

bool JVPwdLoginView::isOK() {
    return passes({{base::utf16Length(nameF->text()) >= 6, "用户名不少于6位"},
                   {!pwdF->text().empty(), "请输入密码"},
                   {agreed(), "请确认用户协议"}});
}

void JVPwdLoginView::forgetPwd() {
    // The form is kept after its first load, so later taps add the same view; a failed load leaves
    // forgetView null and the next tap tries again.
    if (!forgetView) {
        forgetView = ui::SceneFactory::load<JVSuForgetView>("JVSuForgetView");
        if (!forgetView) return;
        forgetView->setFrame({0, 0, 300, 310});
    }
    if (auto panel = loginView.lock()) panel->addSubview(forgetView);
}

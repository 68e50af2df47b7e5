#pragma once

#include <memory>

#include "channel/login/JVLoginPageView.h"

class JVSuForgetView;

// The password page of the login window: user name and password, and the link to
// the forgotten-password form. Nib "JVPwdLoginView".
class JVPwdLoginView : public JVLoginPageView {
public:
    // Puts the stored user name into nameF when there is one.
    void awakeFromNib() override;
    // User name of at least 6, a password, then the agreement.
    bool isOK() override;
    // Places the forgotten-password form (made on first use) on loginView.
    void forgetPwd();

    std::shared_ptr<ui::TextField> nameF;
    std::shared_ptr<ui::TextField> pwdF;
    std::weak_ptr<ui::View> loginView;  // the window's panel
    std::shared_ptr<JVSuForgetView> forgetView;

protected:
    std::shared_ptr<ui::TextField> firstField() const override { return nameF; }
    std::shared_ptr<ui::TextField> secondField() const override { return pwdF; }
};

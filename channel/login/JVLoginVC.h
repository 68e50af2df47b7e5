#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/base/JVBaseVC.h"
#include "channel/base/LoginResult.h"
#include "channel/login/JVLoginPageView.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {
class Button;
class Image;
class ScrollView;
class Window;
}  // namespace ui

class JVLoginRzView;
class JVLoginWebView;
class JVPhoneLoginView;
class JVPwdLoginView;
class JVQuickLoginView;
class JVRandomLoginView;
class JVSubView;
class JVSubViewModel;

// The channel login window: a panel in a window of its own above the game, with a
// pager of three ways to log in (phone and SMS code, password, one-tap registration)
// or, when the last login was not ended by the game's logout and automatic login is
// on, an immediate login with the stored account. After the channel server accepts
// a login it runs the real-name step (when the reply asks for it), the notice and
// the sub-account picker, hands the chosen sub-account's login time, user name and
// sign to the success block and closes. Failures reach the failure block while the
// window stays open. Opening it while a channel login is in place ends that login
// (the next player logs in); the end of a login before the window reported one
// (the game's logout) closes it. Storyboard "JVUserShow", identifier "JVLoginVC";
// main queue.
class JVLoginVC : public JVBaseVC, public ui::ScrollViewDelegate {
public:
    // Login time, user name, sign, real-name status.
    using LoginSuccess = std::function<void(const std::string& loginTime, const std::string& userName,
                                            const std::string& sign, const std::string& rzStatus)>;
    // Message and code ("-8", "501" or the server's status as it came).
    using LoginFailure = std::function<void(const std::string& message, const std::string& code)>;
    static constexpr double kPanelOffset = 600;
    static constexpr double kPageWidth = 300;
    static constexpr double kPageHeight = 270;
    static constexpr int kFirstWayTag = 10;

    // Opens the login window and returns its controller; while a login window is
    // open, returns that one's controller and opens none.
    static std::shared_ptr<JVLoginVC> loadAlterLoginVCResultSuccess(LoginSuccess success, LoginFailure failed);
    // The controller of the open login window, if any.
    static std::shared_ptr<JVLoginVC> openController();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }

    // The login blocks of the three pages.
    void phoneLoginWithNumber(const std::string& number, const std::string& code);
    void pwdLoginWithName(const std::optional<std::string>& name, const std::optional<std::string>& pwd);
    void doRegisterWithName(const std::string& name, const std::string& pwd);
    // A password login with the stored account; nothing when no name or no password
    // is stored.
    void quickLogin();
    void doTypeBtnClick(ui::Button& sender);
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void goToProtocalVcWithName(const std::string& name, const std::string& url);
    void goToDetailWebVc();
    void goToReceiveWebVcWithUrl(const std::string& url);

    // The road after login, in order.
    void initGameView();
    void ShowOrHideNotice();
    void goToSuNameVC();
    void callBackLoginWithModel(const JVSubViewModel& model);
    void loginSuccessLogintime(const std::string& loginTime, const std::string& userName, const std::string& sign,
                               const LoginResult& loginData);
    void goBackToPreviousWindow();
    // Closes the window at once, its blocks dropped: the end of the login it was
    // opened for, before it reported one.
    void close();
    // A refused or lost login or registration: the overlay goes, the message shows
    // over the panel and reaches the failed block; a missing or blank message says
    // "服务器错误" in both.
    void loginFailedMessage(const std::optional<std::string>& message, const std::optional<std::string>& code);

    // An image of the view as the key window's size shows it.
    static std::shared_ptr<const ui::Image> captureImageFromView(ui::View& view);
    void loadImageFinished(const std::shared_ptr<const ui::Image>& image);

    // Views made on first use from their nibs.
    std::shared_ptr<JVPhoneLoginView> phoneView();
    std::shared_ptr<JVPwdLoginView> pwdView();
    std::shared_ptr<JVRandomLoginView> randomView();
    std::shared_ptr<JVQuickLoginView> quickView();
    std::shared_ptr<JVLoginRzView> rzView();
    std::shared_ptr<JVSubView> subNameView();
    std::shared_ptr<JVLoginWebView> webView();

    // Outlets of the scene.
    std::shared_ptr<ui::View> loginView;
    std::shared_ptr<ui::View> btnsView;
    std::shared_ptr<ui::Button> oneBtn;
    std::weak_ptr<ui::Button> nowBtn;
    std::shared_ptr<ui::View> indicator;
    std::shared_ptr<ui::ScrollView> scrollView;

    std::optional<LoginResult> loginData;
    LoginSuccess SuccessBlock;
    LoginFailure FailedBlock;
    // The login window: the window list keeps it while it shows, so the controller
    // that the window owns through its root only looks at it.
    std::weak_ptr<ui::Window> keyWindow;
    std::string name;
    std::string pwd;

private:
    // The road after a phone or password login was accepted.
    void loginAccepted(const LoginResult& result);
    void image(const std::string& error);
    void showPanel(bool shown);
    // Hides the window and lets it go.
    void closeWindow();
    // The progress overlay over the panel while a login or registration runs; one
    // that already covers it (a registration's, for the login that follows) stays.
    void coverPanel();
    // The pages' agreement block: pushes the agreement page.
    JVLoginPageView::ProtocolBlock agreementBlock();
    std::weak_ptr<JVLoginVC> weakSelf();

    std::shared_ptr<JVPhoneLoginView> phoneView_;
    std::shared_ptr<JVPwdLoginView> pwdView_;
    std::shared_ptr<JVRandomLoginView> randomView_;
    std::shared_ptr<JVQuickLoginView> quickView_;
    std::shared_ptr<JVLoginRzView> rzView_;
    std::shared_ptr<JVSubView> subNameView_;
    std::shared_ptr<JVLoginWebView> webView_;
};

/*
 * Drives the login window from the first tap to the report to the game. Phone, password and
 * automatic logins, and the login after a registration, meet in loginAccepted(), which stores the
 * result and starts a chain: optional real-name form, optional notice, sub-account picker, then
 * SuccessBlock. loginData carries the result along that chain, and clearing it stops the delayed
 * steps. Callbacks hold the controller weakly, so an answer that arrives after it is gone does
 * nothing. The window owns the controller, and closeWindow() lets both go.
 */
#include "channel/login/JVLoginVC.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/GetNotice.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVLoginAPI.h"
#include "channel/base/JVNavigationController.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginNibs.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVLoginWebView.h"
#include "channel/login/JVNoticeVC.h"
#include "channel/login/JVPhoneLoginView.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVQuickLoginView.h"
#include "channel/login/JVRandomLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Value.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kRoadDelay = 1.0;
constexpr char kRegisteredToast[] = "注册成功，已截图";
constexpr char kRegisterFailedCode[] = "-8";

// The nib view T made on first use and kept in slot.
template <typename T>
std::shared_ptr<T> lazyNib(std::shared_ptr<T>& slot, const char* nib, std::optional<ui::Rect> frame = {}) {
    // The frame is applied just once, on creation, so later calls return the view wherever it has
    // since been put. A failed load leaves the slot empty, and the next call tries again.
    if (!slot) {
        slot = ui::SceneFactory::load<T>(nib);
        if (slot && frame) slot->setFrame(*frame);
    }
    return slot;
}

}  // namespace

std::shared_ptr<JVLoginVC> JVLoginVC::loadAlterLoginVCResultSuccess(LoginSuccess success, LoginFailure failed) {
    // One login window at a time: a second request while one is open (the game asks
    // again past its own guard) leaves the open one, whose blocks report the login.
    if (auto open = openController()) return open;
    // A login window opened while a login is in place is the next player's: the
    // login before it ends here, its screens close and its answers reach nothing.
    ShareVale& state = ShareVale::sharedInstance();
    if (state.isLoggedIn()) state.endLogin();
    JVLoginNibs::install();
    HVJHelperBtn::hide();
    auto controller = ui::SceneFactory::instantiate<JVLoginVC>("JVUserShow", "JVLoginVC");
    if (!controller) return nullptr;
    // The blocks go in before the window gets the controller, because viewDidLoad() can already
    // start an automatic login whose refusal is reported through FailedBlock.
    controller->SuccessBlock = std::move(success);
    controller->FailedBlock = std::move(failed);

    auto navigation = std::make_shared<JVNavigationController>();
    navigation->initWithRootViewController(controller);
    auto window = std::make_shared<ui::Window>(ui::Screen::bounds());
    window->setBackgroundColor(ui::Color::black(0));
    window->setRootViewController(navigation);
    // A weak reference: the window owns the controller through its navigation root, so a strong
    // one would form a cycle. openController() and closeWindow() both depend on it being set.
    controller->keyWindow = window;
    window->setHidden(false);
    std::weak_ptr<ui::Window> weakWindow = window;
    ui::View::animate(0.5, [weakWindow] {
        if (auto shown = weakWindow.lock()) shown->setBackgroundColor(ui::Color::black(0.5));
    });
    // The end of the login the window is for (a logout before it reported one)
    // closes it: nothing it does afterwards reaches the game.
    std::weak_ptr<JVLoginVC> closing = controller;
    state.login().closeAtEnd(controller, [closing] {
        if (auto shown = closing.lock()) shown->close();
    });
    return controller;
}

std::shared_ptr<JVLoginVC> JVLoginVC::openController() {
    for (const auto& window : ui::Window::windows()) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
        if (!navigation || navigation->viewControllers().empty()) continue;
        // Looks at the bottom of the navigation stack, not the top, so the login window is still
        // found while an agreement page is pushed over it.
        auto login = std::dynamic_pointer_cast<JVLoginVC>(navigation->viewControllers().front());
        // closeWindow() resets keyWindow first, so a window that is closed but not yet released no
        // longer counts as open, and a new request gets a window of its own.
        if (login && login->keyWindow.lock() == window) return login;
    }
    return nullptr;
}

// Needs the controller to be owned by a shared_ptr already, so it can't be used from a
// constructor.
std::weak_ptr<JVLoginVC> JVLoginVC::weakSelf() { return std::static_pointer_cast<JVLoginVC>(shared_from_this()); }

void JVLoginVC::loadView() {
    JVBaseVC::loadView();
    JVLoginNibs::JVLoginVC(*this);
}

void JVLoginVC::viewDidLoad() {
    JVBaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    // Must agree with the page shown first, since doTypeBtnClick() ignores a tap on the button
    // held here. The indicator is placed by hand for the same reason: no click runs for the first
    // page.
    nowBtn = oneBtn;
    indicator->setCenterX(oneBtn->centerX());
    // The panel starts kPanelOffset above its place, and viewDidAppear() springs it down to the
    // identity transform.
    loginView->setTransform(ui::AffineTransform::translation(0, -kPanelOffset));
    loginView->layer().cornerRadius = 8;
    loginView->setClipsToBounds(true);

    scrollView->setDelegate(std::static_pointer_cast<JVLoginVC>(shared_from_this()));
    // Three page widths match the frames the three accessors below give their views, at 0, 1 and 2
    // times kPageWidth. A further page needs both changed. The content height of 0 leaves nothing
    // to scroll vertically.
    scrollView->setContentSize({3 * kPageWidth, 0});
    scrollView->setPagingEnabled(true);
    scrollView->setBounces(false);
    scrollView->addSubview(phoneView());
    scrollView->addSubview(pwdView());
    scrollView->addSubview(randomView());

    ShareVale& state = ShareVale::sharedInstance();
    // Style 1 is what loginAccepted() stores, whichever way the player logged in. This runs last
    // because the login covers loginView and needs the panel set up.
    if (state.loginStyle() == 1 && !state.isNotAutoLogin()) quickLogin();
}

void JVLoginVC::viewDidLayoutSubviews() {
    const ui::Rect bounds = view()->bounds();
    // Moves the centre and leaves the transform alone, so a layout pass during the slide in or out
    // doesn't cancel the animation's offset.
    loginView->setCenter({bounds.width() / 2, bounds.height() / 2});
}

void JVLoginVC::viewWillAppear(bool animated) {
    JVBaseVC::viewWillAppear(animated);
    hiddenNavBar(true);
}

void JVLoginVC::viewDidAppear(bool) {
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    ui::View::animateWithSpring(0.5, 0, 0.6, 0.8, 0, [weak] {
        // When the player comes back from an agreement page the transform is already the identity,
        // so the panel stays where it is.
        if (auto self = weak.lock()) self->loginView->setTransform(ui::AffineTransform::identity());
    });
}

// Gives the bar back to the page pushed on top, such as an agreement page; viewWillAppear() hides
// it again on return.
void JVLoginVC::viewWillDisappear(bool) { hiddenNavBar(false); }

JVLoginPageView::ProtocolBlock JVLoginVC::agreementBlock() {
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    return [weak](const std::string& url, const std::string& title) {
        if (auto self = weak.lock()) self->goToProtocalVcWithName(title, url);
    };
}

std::shared_ptr<JVPhoneLoginView> JVLoginVC::phoneView() {
    // The early return keeps the blocks from being wired again; they are set once, together with
    // the view. pwdView() and randomView() follow the same pattern.
    if (phoneView_) return phoneView_;
    lazyNib(phoneView_, "JVPhoneLoginView", ui::Rect{0, 0, kPageWidth, kPageHeight});
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    phoneView_->loginBlock = [weak](const std::string& number, const std::string& code) {
        if (auto self = weak.lock()) self->phoneLoginWithNumber(number, code);
    };
    phoneView_->protocolBlock = agreementBlock();
    return phoneView_;
}

std::shared_ptr<JVPwdLoginView> JVLoginVC::pwdView() {
    if (pwdView_) return pwdView_;
    lazyNib(pwdView_, "JVPwdLoginView", ui::Rect{kPageWidth, 0, kPageWidth, kPageHeight});
    // Needs the outlet that loadView() sets, so this accessor must not be called before the view
    // is loaded.
    pwdView_->loginView = loginView;
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    pwdView_->loginBlock = [weak](const std::string& userName, const std::string& password) {
        if (auto self = weak.lock()) self->pwdLoginWithName(userName, password);
    };
    pwdView_->protocolBlock = agreementBlock();
    return pwdView_;
}

std::shared_ptr<JVRandomLoginView> JVLoginVC::randomView() {
    if (randomView_) return randomView_;
    lazyNib(randomView_, "JVRandomLoginView", ui::Rect{2 * kPageWidth, 0, kPageWidth, kPageHeight});
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    randomView_->loginBlock = [weak](const std::string& userName, const std::string& password) {
        if (auto self = weak.lock()) self->doRegisterWithName(userName, password);
    };
    randomView_->protocolBlock = agreementBlock();
    return randomView_;
}

std::shared_ptr<JVQuickLoginView> JVLoginVC::quickView() {
    return lazyNib(quickView_, "JVQuickLoginView", ui::Rect{0, 0, kPageWidth, kPageHeight});
}

std::shared_ptr<JVLoginRzView> JVLoginVC::rzView() {
    return lazyNib(rzView_, "JVLoginRzView", ui::Rect{0, 0, kPageWidth, 310});
}

std::shared_ptr<JVSubView> JVLoginVC::subNameView() {
    if (subNameView_) return subNameView_;
    lazyNib(subNameView_, "JVSubView", ui::Rect{0, 0, kPageWidth, 310});
    // Handed over weakly, since this controller holds the picker and a strong pointer back would
    // keep both alive.
    subNameView_->myVC = weak_from_this();
    return subNameView_;
}

std::shared_ptr<JVLoginWebView> JVLoginVC::webView() {
    return lazyNib(webView_, "JVLoginWebView", ui::Rect{0, 0, kPageWidth, 310});
}

void JVLoginVC::coverPanel() {
    // After a registration the panel is already covered when the password login starts. Adding a
    // second cover then would leave one behind, as the answer hides the cover with a single call.
    auto overlay = ui::ProgressOverlay::overlayForView(loginView);
    if (!overlay || !overlay->isShowing()) ui::ProgressOverlay::showAddedTo(loginView, true);
}

// The cover put up here outlasts an accepted login: a refusal removes it in loginFailedMessage(),
// but success leaves it until the notice request has answered, so the pages can't be used in
// between.
void JVLoginVC::phoneLoginWithNumber(const std::string& number, const std::string& code) {
    coverPanel();
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    JVLoginAPI::doPhoneYzmLoginWithNumber(
        number, code,
        [weak](const LoginResult& result) {
            if (auto self = weak.lock()) self->loginAccepted(result);
        },
        [weak](const std::string& message, const std::optional<std::string>& code) {
            if (auto self = weak.lock()) self->loginFailedMessage(message, code);
        });
}

void JVLoginVC::pwdLoginWithName(const std::optional<std::string>& userName,
                                 const std::optional<std::string>& password) {
    // Called for the password page, for the automatic login and after a registration; in the last
    // case coverPanel() finds the cover in place.
    coverPanel();
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    JVLoginAPI::LonginWithUsername(
        userName, password,
        [weak](const LoginResult& result) {
            if (auto self = weak.lock()) self->loginAccepted(result);
        },
        [weak](const std::string& message, const std::optional<std::string>& code) {
            if (auto self = weak.lock()) self->loginFailedMessage(message, code);
        });
}

void JVLoginVC::quickLogin() {
    ShareVale& state = ShareVale::sharedInstance();
    const std::optional<std::string> userName = state.userName();
    const std::optional<std::string> password = state.passWord();
    // The secure store may have kept the password for the last run only (a keyring
    // that was locked or had no login keyring): without it there is nothing to log
    // in with, and the window waits for the player, the name on the password page.
    if (!userName || userName->empty() || !password || password->empty()) return;
    pwdLoginWithName(userName, password);
}

void JVLoginVC::loginAccepted(const LoginResult& result) {
    ShareVale& state = ShareVale::sharedInstance();
    state.beginLogin();
    state.setUserName(result.userName);
    state.setPassWord(result.urserPwd);
    state.setSid(result.sid);
    state.setIsRz(result.isck);
    // Makes viewDidLoad() of a later login window try quickLogin() with the name and password
    // stored above. This applies to phone logins too, as they end here as well.
    state.setLoginStyle(1);
    // Set before initGameView(), whose delayed block gives up when loginData is empty.
    loginData = result;
    initGameView();
}

// Ends a failed attempt but not the window: the cover goes, the toast shows, and the player can
// try again, so FailedBlock may run more than once per window. Toast and game get the same text,
// and a missing code becomes an empty string.
void JVLoginVC::loginFailedMessage(const std::optional<std::string>& message, const std::optional<std::string>& code) {
    ui::ProgressOverlay::hideForView(loginView, true);
    const std::string text = ReplyEnvelope::refusalText(message);
    HVJMessage::showMessage(text, loginView);
    if (FailedBlock) FailedBlock(text, code.value_or(""));
}

void JVLoginVC::doRegisterWithName(const std::string& userName, const std::string& password) {
    coverPanel();
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    JVLoginAPI::registerNewWithUsername(
        userName, password,
        [weak, userName, password](const RegisterResult&) {
            auto self = weak.lock();
            if (!self) return;
            // Kept in members because the login with them starts later, from image(), once the
            // photo album has answered.
            self->name = userName;
            self->pwd = password;
            // The panel stays covered until the login that follows has answered: a
            // tap in between would register the account a second time. The shot is
            // of the login window, which shows the new account, without the cover;
            // the top window is the game's key window beneath it.
            auto window = self->keyWindow.lock();
            if (!window) return;
            auto overlay = ui::ProgressOverlay::overlayForView(self->loginView);
            if (overlay) overlay->setHidden(true);
            auto shot = captureImageFromView(*window);
            if (overlay) overlay->setHidden(false);
            self->loadImageFinished(shot);
        },
        [weak](const std::string& message) {
            // This failure callback brings a message but no code, so a fixed one, "-8", goes to
            // FailedBlock.
            if (auto self = weak.lock()) self->loginFailedMessage(message, std::string(kRegisterFailedCode));
        });
}

std::shared_ptr<const ui::Image> JVLoginVC::captureImageFromView(ui::View& view) {
    const double scale = ui::Screen::scale();
    // The same scale goes to the rendering and to the image, so the pixels map back to the view's
    // own size. No surface gives a null image.
    cairo_surface_t* surface = gfx::Painter::render(view, scale, true);
    return surface ? ui::Image::fromSurface(surface, scale) : nullptr;
}

void JVLoginVC::loadImageFinished(const std::shared_ptr<const ui::Image>& shot) {
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    ui::PhotoAlbum::saveImage(shot, [weak](const std::string& error) {
        if (auto self = weak.lock()) self->image(error);
    });
}

// Saving the picture is a side step: the login follows either way. With an error it starts at once
// and without a toast; otherwise the toast goes up and the login starts 1.0 second later.
void JVLoginVC::image(const std::string& error) {
    if (!error.empty()) {
        pwdLoginWithName(name, pwd);
        return;
    }
    HVJMessage::showMessage(std::string(kRegisteredToast), view());
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    base::Dispatch::main().after(kRoadDelay, [weak] {
        if (auto self = weak.lock()) self->pwdLoginWithName(self->name, self->pwd);
    });
}

void JVLoginVC::doTypeBtnClick(ui::Button& sender) {
    auto current = nowBtn.lock();
    // Also ends the round trip of a swipe: scrollViewDidEndDecelerating() calls this method, and a
    // swipe that settles on the same page changes nothing.
    if (current.get() == &sender) return;
    indicator->setCenterX(sender.centerX());
    sender.setSelected(true);
    if (current) current->setSelected(false);
    nowBtn = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    // Tags count up from kFirstWayTag in page order: the button with kFirstWayTag + 2 scrolls to
    // twice the pager's width, the random page. Changing a tag therefore changes which page it
    // opens.
    scrollView->setContentOffset({scrollView->width() * (sender.tag() - kFirstWayTag), scrollView->contentOffset().y},
                                 false);
}

void JVLoginVC::scrollViewDidEndDecelerating(ui::ScrollView& pager) {
    // A pager without a width has no page number, and the division below would fail to give one.
    if (pager.width() <= 0) return;
    // The inverse of the offset in doTypeBtnClick(): with a width of 300, an offset of 600 gives
    // 2, and so the tag kFirstWayTag + 2. The cast drops any fraction, which relies on paging
    // having settled on a whole page.
    const int tag = static_cast<int>(pager.contentOffset().x / pager.width()) + kFirstWayTag;
    if (auto button = std::dynamic_pointer_cast<ui::Button>(btnsView->viewWithTag(tag))) doTypeBtnClick(*button);
}

void JVLoginVC::goToProtocalVcWithName(const std::string& title, const std::string& url) {
    JVLoginNibs::install();
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>("JVSuTabBarVC", "JVSuWebVC");
    auto navigation = navigationController();
    if (!page || !navigation) return;
    // The page gets its title and address before the push, so they are there when it comes on
    // screen.
    page->name = title;
    page->url = url;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

void JVLoginVC::goToDetailWebVc() {
    // One web view serves both this page and the reward page, so each opener sets name, address
    // and the more flag anew; a value left out would carry over from the other.
    auto page = webView();
    page->setName("防沉迷系统详情");
    page->setUrl(ChannelPaths::url("Agreement/Information2"));
    page->setIsShowMore(false);
    loginView->addSubview(page);
}

void JVLoginVC::goToReceiveWebVcWithUrl(const std::string& url) {
    auto page = webView();
    page->setName("实名奖励领取");
    page->setUrl(url);
    page->setIsShowMore(true);
    loginView->addSubview(page);
}

void JVLoginVC::showPanel(bool shown) { loginView->setHidden(!shown); }

void JVLoginVC::initGameView() {
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    base::Dispatch::main().after(kRoadDelay, [weak] {
        auto self = weak.lock();
        // The login can end during the one-second wait: close() clears loginData, and this check
        // then stops the chain before a form or notice appears.
        if (!self || !self->loginData) return;
        if (base::intValue(self->loginData->rz.value_or("")) != 1) {
            self->ShowOrHideNotice();
            return;
        }
        auto form = self->rzView();
        // Without a cover, doClose() runs rzBlock, so skipping the form continues the login, and
        // close() takes away the form alone, not the panel it sits on.
        form->isShowCover = false;
        form->setLoginData(self->loginData);
        form->rzBlock = [weak] {
            auto owner = weak.lock();
            if (!owner) return;
            // The form works on its own copy of the login data, and a passed check updates that
            // copy. Taking it back here lets loginSuccessLogintime() report the new real-name
            // status instead of the one from the login reply.
            if (owner->rzView_ && owner->rzView_->loginData) owner->loginData = owner->rzView_->loginData;
            owner->showPanel(false);
            owner->ShowOrHideNotice();
        };
        form->goToDetail = [weak] {
            if (auto owner = weak.lock()) owner->goToDetailWebVc();
        };
        form->goToReceive = [weak](const std::string& url) {
            if (auto owner = weak.lock()) owner->goToReceiveWebVcWithUrl(url);
        };
        self->loginView->addSubview(form);
    });
}

// Every outcome leads to the sub-account picker: directly when there is no notice to show or the
// request fails, or through noticeHiddenBlock once the notice is dismissed. The cover from the
// login request is removed here in both answers.
void JVLoginVC::ShowOrHideNotice() {
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    JVLoginAPI::GetNoticeWithSuccess(
        [weak](const GetNotice& notice) {
            auto self = weak.lock();
            if (!self) return;
            self->showPanel(false);
            ui::ProgressOverlay::hideForView(self->loginView, true);
            ShareVale& state = ShareVale::sharedInstance();
            const bool always = base::intValue(notice.status) == 1;
            // A notice without content shows empty; only a JSON null content hides it.
            const bool shows = !notice.contentIsNull && (always || notice.noticeId != state.noticeId());
            if (!shows) {
                self->goToSuNameVC();
                return;
            }
            // Remembering the id is what keeps a notice whose status isn't 1 from showing again at
            // the next login.
            state.setNoticeId(notice.noticeId);
            JVLoginNibs::install();
            auto noticeVC = ui::SceneFactory::instantiate<JVNoticeVC>("JVUserShow", "JVNoticeVC");
            if (!noticeVC) {
                self->goToSuNameVC();
                return;
            }
            // The notice arrives as an argument instead of being captured; a captured pointer
            // would make the notice own itself through its block.
            noticeVC->noticeHiddenBlock = [weak](JVNoticeVC& shown) {
                shown.view()->removeFromSuperview();
                shown.removeFromParentViewController();
                if (auto owner = weak.lock()) owner->goToSuNameVC();
            };
            // Asking for view() comes before the use of textView, because the notice's outlets are
            // set while its view loads.
            noticeVC->view()->setFrame(self->view()->bounds());
            self->view()->addSubview(noticeVC->view());
            noticeVC->textView->setText(notice.content.value_or(""));
            // Makes this controller the notice's owner, so it outlives this callback;
            // noticeHiddenBlock undoes it.
            self->addChildViewController(noticeVC);
        },
        [weak](const std::string&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->loginView, true);
            // A failed notice request is not reported to the player or the game, as the login
            // itself has already been accepted.
            self->goToSuNameVC();
        });
}

void JVLoginVC::goToSuNameVC() {
    auto picker = subNameView();
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    // Set on each call and ahead of loadData(), so a choice made in the picker has somewhere to go
    // as soon as its rows arrive.
    picker->loginBlock = [weak](const JVSubViewModel& model) {
        if (auto self = weak.lock()) self->callBackLoginWithModel(model);
    };
    picker->loadData();
    loginView->addSubview(picker);
    // The panel was hidden by the real-name form's block or by the notice answer, so it has to be
    // shown again for the picker.
    showPanel(true);
}

void JVLoginVC::callBackLoginWithModel(const JVSubViewModel& model) {
    ShareVale& state = ShareVale::sharedInstance();
    state.setSubUserName(model.username);
    state.setXiaohao_id(model.xiaohao_id);
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    ui::View::animateWithSpring(
        0.3, 0, 0.75, 0, ui::View::kAnimationCurveEaseIn,
        [weak] {
            if (auto self = weak.lock())
                self->loginView->setTransform(ui::AffineTransform::translation(0, kPanelOffset));
        },
        [weak, model](bool) {
            auto self = weak.lock();
            // If the login ended during the slide, close() has emptied loginData and no success is
            // reported.
            if (!self || !self->loginData) return;
            self->loginSuccessLogintime(model.login_time.value_or(""), model.username.value_or(""),
                                        model.sign.value_or(""), *self->loginData);
        });
}

void JVLoginVC::loginSuccessLogintime(const std::string& loginTime, const std::string& userName,
                                      const std::string& sign, const LoginResult& data) {
    ShareVale::sharedInstance().setIsRz(data.rzStatus);
    // The game hears of the success while the window still exists; the helper button is set up
    // next, and the window is dismissed last.
    if (SuccessBlock) SuccessBlock(loginTime, userName, sign, data.rzStatus.value_or(""));
    if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    auto button = HVJHelperBtn::shared();
    // The button gets its own copy of the block, so game callbacks for failures still work after
    // this controller has gone.
    button->setFailedBlock(FailedBlock);
    button->setLoginData(data);
    button->startTimer();
    goBackToPreviousWindow();
}

// Fades just the dimmed background, as the panel has already slid away, and closes the window when
// the fade is done.
void JVLoginVC::goBackToPreviousWindow() {
    std::weak_ptr<JVLoginVC> weak = weakSelf();
    ui::View::animate(
        0.3,
        [weak] {
            auto self = weak.lock();
            if (auto window = self ? self->keyWindow.lock() : nullptr) window->setBackgroundColor(ui::Color::clear());
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->closeWindow();
        });
}

// Used when the login ends from outside. The blocks and loginData are cleared before the window
// goes, so requests and delays still under way find nothing to report or continue with.
void JVLoginVC::close() {
    SuccessBlock = nullptr;
    FailedBlock = nullptr;
    loginData.reset();
    closeWindow();
}

void JVLoginVC::closeWindow() {
    auto window = keyWindow.lock();
    if (!window) return;
    // Makes a second call harmless: close() may run during the fade of goBackToPreviousWindow(),
    // whose completion then finds no window and returns.
    keyWindow.reset();
    window->setHidden(true);
    // The window owns this controller through its root: let both go after the
    // current block, not inside a member function of the controller.
    base::Dispatch::main().async([window] {});
}

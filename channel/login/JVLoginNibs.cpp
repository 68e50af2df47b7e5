/*
 * Builds the login screens in code and registers them by name with ui::SceneFactory. A view
 * builder makes the view, adds its controls, stores some of them in the view's fields, connects
 * the actions and returns the view. The builders that take an owner fill a view controller that
 * already exists. The helpers at the top give the screens a common look, and the login pages are
 * sized to fit the panel that JVLoginVC lays out.
 */
#include "channel/login/JVLoginNibs.h"

#include "channel/base/JVActions.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVNibKit.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVLoginWebView.h"
#include "channel/login/JVNoticeVC.h"
#include "channel/login/JVPhoneLoginView.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVQuickLoginView.h"
#include "channel/login/JVRandomLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/login/JVSubViewCell.h"
#include "channel/login/JVSuForgetView.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/web/LegacyWebView.h"

namespace {

const ui::Color kOrange = ui::Color::rgb(255, 127, 0);
const ui::Color kGrey = ui::Color::rgb(153, 153, 153);
const ui::Color kText = ui::Color::rgb(51, 51, 51);

// A view that keeps its first subview centred, as a centring constraint would.
class CentringView : public ui::View {
public:
    // Runs on each layout pass, so the panel is centred again after a change of size. The panel
    // must be added before any other subview, as only the first is placed.
    void layoutSubviews() override {
        if (!subviews().empty()) subviews().front()->setCenter({width() / 2, height() / 2});
    }
};

using JVNibKit::label;

// A text field in a bordered box, its text 10 points in.
std::shared_ptr<ui::TextField> field(ui::View& parent, ui::Rect frame, const std::string& placeholder,
                                     const std::shared_ptr<ui::TextFieldDelegate>& delegate, bool secure = false) {
    return JVNibKit::field(parent, frame, placeholder, delegate, {ui::Color::white(), ui::Color::rgb(221, 221, 221), 4, 10},
                           secure);
}

// For actions that take their sender. Owner has to be named when the action belongs to a base
// class: page would deduce as JVPwdLoginView and loginBtnClick as a member of JVLoginPageView, and
// deduction fails when the two differ.
template <typename Owner, typename Sender = ui::Button>
void connect(ui::Control& control, const std::shared_ptr<Owner>& owner, void (Owner::*action)(Sender&)) {
    JVActions::connect<Owner, Sender>(control, owner, action);
}

// For actions without a parameter; the compiler picks between the two templates by the action's
// signature.
template <typename Owner>
void connect(ui::Control& control, const std::shared_ptr<Owner>& owner, void (Owner::*action)()) {
    JVActions::connect<Owner>(control, owner, action);
}

// The pages leave filled true for their main action and pass false for the lesser ones, skipping
// the real-name check and adding a sub-account.
std::shared_ptr<ui::Button> button(ui::View& parent, ui::Rect frame, const std::string& title, bool filled = true) {
    return JVNibKit::accentButton(parent, frame, title, kOrange, filled, ui::Font::boldSystemFont(16), 4);
}

// The link is already in its parent when it is returned, but has no action; connecting one is left
// to the caller.
std::shared_ptr<ui::Button> link(ui::View& parent, ui::Rect frame, const std::string& title, ui::Color color) {
    auto made = std::make_shared<ui::Button>(frame);
    made->setTitle(title);
    made->setTitleColor(color);
    made->titleLabel()->setFont(ui::Font::systemFont(12));
    parent.addSubview(made);
    return made;
}

std::shared_ptr<ui::CountDownButton> codeButton(ui::View& parent, ui::Rect frame) {
    return JVNibKit::codeButton(parent, frame, kOrange, kGrey, 4);
}

// A button that shows or hides a password field's text.
std::shared_ptr<ui::Button> eyeButton(ui::View& parent, ui::Rect frame) {
    // The title follows the selected state alone. Showing or hiding the text is left to the action
    // that the caller connects.
    auto made = link(parent, frame, "显示", kOrange);
    made->setTitle("隐藏", ui::kControlStateSelected);
    return made;
}

// The agreement check button and its two links at the foot of a login page.
template <typename Page>
void agreementRow(const std::shared_ptr<Page>& page, double y) {
    // The check box carries the sentence, so that a tap on the words checks it too.
    auto check = std::make_shared<ui::Button>(ui::Rect{14, y - 2, 108, 24});
    check->setImage(JVImage::sdkImageNamed("jv_check_off"));
    check->setImage(JVImage::sdkImageNamed("jv_check_on"), ui::kControlStateSelected);
    check->setTitle("我已阅读并同意");
    check->setTitleColor(kGrey);
    check->titleLabel()->setFont(ui::Font::systemFont(12));
    // Moves the words 4 points away from the image; the negative right inset gives back the width
    // that the left one takes, so the sentence is not cut.
    check->setTitleEdgeInsets({0, 4, 0, -4});
    connect<JVLoginPageView>(*check, page, &JVLoginPageView::doProtocalBtnClick);
    page->addSubview(check);
    page->protocolBtn = check;
    // Starts at x 122, where the check button ends (14 + 108). That button is 24 high from y - 2,
    // so its middle lies level with the middle of the 20 point links.
    auto user = link(*page, {122, y, 80, 20}, "《用户协议》", kOrange);
    // Both links call goToWebVc; the tags tell them apart, kUserAgreementTag for the user
    // agreement and one more for the privacy agreement.
    user->setTag(JVLoginPageView::kUserAgreementTag);
    auto privacy = link(*page, {200, y, 80, 20}, "《隐私协议》", kOrange);
    privacy->setTag(JVLoginPageView::kUserAgreementTag + 1);
    connect<JVLoginPageView>(*user, page, &JVLoginPageView::goToWebVc);
    connect<JVLoginPageView>(*privacy, page, &JVLoginPageView::goToWebVc);
}

// Returned as a plain view, so callers cast it back before connecting an action. The casts hold
// because link makes a ui::Button.
std::shared_ptr<ui::View> closeButton(ui::View& parent) { return link(parent, {244, 6, 50, 32}, "关闭", kGrey); }

}  // namespace

// Has to run before the first load of one of these names. The names are plain texts, so the
// compiler does not notice when a name here and the one asked for differ. Each entry is a
// function: nothing is built until it is asked for, and each call builds a new object.
void JVLoginNibs::install() {
    ui::SceneFactory::registerNib("JVPhoneLoginView", [] { return JVPhoneLoginView(); });
    ui::SceneFactory::registerNib("JVPwdLoginView", [] { return JVPwdLoginView(); });
    ui::SceneFactory::registerNib("JVRandomLoginView", [] { return JVRandomLoginView(); });
    ui::SceneFactory::registerNib("JVQuickLoginView", [] { return JVQuickLoginView(); });
    ui::SceneFactory::registerNib("JVLoginRzView", [] { return JVLoginRzView(); });
    ui::SceneFactory::registerNib("JVSubView", [] { return JVSubView(); });
    ui::SceneFactory::registerNib("JVSubViewCell", [] { return JVSubViewCell(); });
    ui::SceneFactory::registerNib("JVLoginWebView", [] { return JVLoginWebView(); });
    ui::SceneFactory::registerNib("JVSuForgetView", [] { return JVSuForgetView(); });
    // The scene entries make bare controllers. Their contents come from the builders below that
    // take an owner, and those call shared_from_this, so the controller must already be held by a
    // shared pointer, as it is here.
    ui::SceneFactory::registerScene("JVUserShow", "JVLoginVC", [] { return std::make_shared<::JVLoginVC>(); });
    ui::SceneFactory::registerScene("JVUserShow", "JVNoticeVC", [] { return std::make_shared<::JVNoticeVC>(); });
    // Filed under "JVSuTabBarVC", not "JVUserShow" like the two above; the first name is part of
    // the entry too.
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuWebVC", [] { return std::make_shared<::JVSuWebVC>(); });
}

// Inside JVLoginNibs the bare name means this builder, so the class of the same name is written
// with a leading ::, here and in the builders below.
std::shared_ptr<::JVPhoneLoginView> JVLoginNibs::JVPhoneLoginView() {
    auto page = std::make_shared<::JVPhoneLoginView>();
    // 270 is the height JVLoginVC leaves for a page: its panel is 310 high and the row of login
    // ways takes 40.
    page->setFrame({0, 0, 300, 270});
    page->setBackgroundColor(ui::Color::white());
    page->phoneF = field(*page, {20, 20, 260, 40}, "请输入手机号", page);
    page->codeF = field(*page, {20, 72, 150, 40}, "请输入验证码", page);
    // The field ends at x 170 and the code button runs from 178 to 280, level with the right end
    // of the phone field.
    page->codeBtn = codeButton(*page, {178, 72, 102, 40});
    // Both template arguments are named, so getCode receives the sender as a CountDownButton and
    // needs no cast.
    connect<::JVPhoneLoginView, ui::CountDownButton>(*page->codeBtn, page, &::JVPhoneLoginView::getCode);
    auto login = button(*page, {20, 130, 260, 44}, "登录");
    connect<JVLoginPageView>(*login, page, &JVLoginPageView::loginBtnClick);
    // The login pages put this row 22 points below their main button: here 130 + 44 + 22 = 196.
    agreementRow(page, 196);
    // No nib is loaded, so the call that would follow loading is made by hand. It comes last, when
    // the fields are set and the actions connected.
    page->awakeFromNib();
    return page;
}

std::shared_ptr<::JVPwdLoginView> JVLoginNibs::JVPwdLoginView() {
    auto page = std::make_shared<::JVPwdLoginView>();
    page->setFrame({0, 0, 300, 270});
    page->setBackgroundColor(ui::Color::white());
    page->nameF = field(*page, {20, 20, 260, 40}, "请输入用户名", page);
    page->pwdF = field(*page, {20, 72, 260, 40}, "请输入密码", page, true);
    // Fits between the password field, which ends at y 112, and the login button at 140; that is
    // why the button sits 10 points lower than on the phone page.
    auto forget = link(*page, {200, 114, 80, 22}, "忘记密码?", kGrey);
    connect(*forget, page, &::JVPwdLoginView::forgetPwd);
    auto login = button(*page, {20, 140, 260, 44}, "登录");
    connect<JVLoginPageView>(*login, page, &JVLoginPageView::loginBtnClick);
    agreementRow(page, 206);
    page->awakeFromNib();
    return page;
}

std::shared_ptr<::JVRandomLoginView> JVLoginNibs::JVRandomLoginView() {
    auto page = std::make_shared<::JVRandomLoginView>();
    page->setFrame({0, 0, 300, 270});
    page->setBackgroundColor(ui::Color::white());
    label(*page, {20, 6, 260, 20}, "已为您生成账号，请设置密码后注册", ui::Font::systemFont(12), kGrey);
    // The minimum of six characters is only placeholder text here; changing it changes no check.
    page->nameF = field(*page, {20, 30, 260, 40}, "用户名(不少于6位)", page);
    page->pwdF = field(*page, {20, 80, 260, 40}, "请设置密码(不少于6位)", page, true);
    // Lies over the right end of the password field, from x 236 to 280. It is added after the
    // field and so is on top, where it gets the taps.
    auto eye = eyeButton(*page, {236, 80, 44, 40});
    connect(*eye, page, &::JVRandomLoginView::showOrHidePwd);
    auto login = button(*page, {20, 136, 260, 44}, "注册并登录");
    // This page connects an action of its own, while the phone and password pages use
    // loginBtnClick of JVLoginPageView.
    connect(*login, page, &::JVRandomLoginView::doLoginBtnClick);
    agreementRow(page, 202);
    page->awakeFromNib();
    return page;
}

std::shared_ptr<::JVQuickLoginView> JVLoginNibs::JVQuickLoginView() {
    auto view = std::make_shared<::JVQuickLoginView>();
    view->setFrame({0, 0, 300, 270});
    view->setBackgroundColor(ui::Color::white());
    // The only control is centred in height: (270 - 44) / 2 = 113. This view gets no agreement row
    // and no awakeFromNib call.
    view->quickBtn = button(*view, {20, 113, 260, 44}, "盒子一键登录");
    connect(*view->quickBtn, view, &::JVQuickLoginView::doBtnClick);
    return view;
}

std::shared_ptr<::JVLoginRzView> JVLoginNibs::JVLoginRzView() {
    auto view = std::make_shared<::JVLoginRzView>();
    // 310 is the height of the whole panel in JVLoginVC, including the row of login ways. The
    // sub-account, web and forgotten-password views have the same size.
    view->setFrame({0, 0, 300, 310});
    view->setBackgroundColor(ui::Color::white());
    label(*view, {0, 14, 300, 24}, "实名认证", ui::Font::boldSystemFont(18), kText, ui::TextAlignment::Center);
    auto hint = label(*view, {20, 44, 260, 36}, "根据国家防沉迷规定，游戏用户需使用有效身份证件进行实名认证",
                      ui::Font::systemFont(12), kGrey);
    hint->setNumberOfLines(2);
    view->nameF = field(*view, {20, 88, 260, 40}, "请输入真实姓名", view);
    view->codeF = field(*view, {20, 138, 260, 40}, "请输入身份证号", view);
    auto detail = link(*view, {20, 186, 110, 22}, "防沉迷系统详情", kOrange);
    connect(*detail, view, &::JVLoginRzView::showDetail);
    auto receive = link(*view, {180, 186, 100, 22}, "实名奖励领取", kOrange);
    connect(*receive, view, &::JVLoginRzView::doReceive);
    // Two equal buttons with 15 points beside and between them: (300 - 3 * 15) / 2 = 127.5, so the
    // second starts at 15 + 127.5 + 15 = 157.5.
    view->closeBtn = button(*view, {15, 240, 127.5, 44}, "跳过", false);
    view->closeBtn->setTitleColor(kGrey);
    // #999999 is kGrey written in hex (153 is 0x99), so the border matches the title.
    view->closeBtn->layer().borderColor = ui::Color::fromHex("#999999");
    connect(*view->closeBtn, view, &::JVLoginRzView::doClose);
    view->submitBtn = button(*view, {157.5, 240, 127.5, 44}, "提交");
    connect(*view->submitBtn, view, &::JVLoginRzView::doCommit);
    return view;
}

std::shared_ptr<::JVSubView> JVLoginNibs::JVSubView() {
    auto view = std::make_shared<::JVSubView>();
    view->setFrame({0, 0, 300, 310});
    view->setBackgroundColor(ui::Color::white());
    view->iconView = std::make_shared<ui::ImageView>(ui::Rect{20, 14, 40, 40});
    // Half of the 40 point side, which makes a circle. Clipping is needed as well, or the image
    // would still show its square corners.
    view->iconView->layer().cornerRadius = 20;
    view->iconView->setClipsToBounds(true);
    view->iconView->setImage(JVImage::sdkImageNamed("jv_noPic.png"));
    view->addSubview(view->iconView);
    view->nameL = label(*view, {70, 14, 210, 20}, "", ui::Font::boldSystemFont(16), kText);
    label(*view, {70, 36, 210, 18}, "请选择要进入游戏的小号", ui::Font::systemFont(12), kGrey);
    // The list ends at y 252, above the add button at 258, so the button stays in place while the
    // rows scroll.
    view->tableView = std::make_shared<ui::TableView>(ui::Rect{0, 62, 300, 190});
    view->tableView->setBackgroundColor(ui::Color::clear());
    // The cell builder sizes its labels with the same constant; a row height set here alone would
    // no longer fit them.
    view->tableView->setRowHeight(::JVSubView::kRowHeight);
    // Cells come from the factory, so install must have registered "JVSubViewCell" before the
    // table makes its first one. The style and identifier passed in are not used, as the builder
    // fixes the look.
    view->tableView->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<::JVSubViewCell>("JVSubViewCell");
        },
        ::JVSubViewCell::kReuseIdentifier);
    view->tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(view));
    view->tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(view));
    view->addSubview(view->tableView);
    view->addBtn = button(*view, {20, 258, 260, 40}, "+ 添加小号", false);
    connect(*view->addBtn, view, &::JVSubView::addSub);
    return view;
}

std::shared_ptr<::JVSubViewCell> JVLoginNibs::JVSubViewCell() {
    auto cell = std::make_shared<::JVSubViewCell>();
    cell->setFrame({0, 0, 300, ::JVSubView::kRowHeight});
    cell->nameL = label(*cell, {20, 0, 180, ::JVSubView::kRowHeight}, "", ui::Font::systemFont(16), kText);
    cell->lastL =
        label(*cell, {200, 16, 80, 22}, "上次登录", ui::Font::systemFont(12), kOrange, ui::TextAlignment::Center);
    cell->lastL->layer().borderWidth = 1;
    cell->lastL->layer().borderColor = kOrange;
    cell->lastL->layer().cornerRadius = 4;
    // Hidden at first. The table reuses cells, so code that fills a row has to set this label both
    // ways, or the mark would stay on a cell that now shows another account.
    cell->lastL->setHidden(true);
    return cell;
}

std::shared_ptr<::JVLoginWebView> JVLoginNibs::JVLoginWebView() {
    auto view = std::make_shared<::JVLoginWebView>();
    view->setFrame({0, 0, 300, 310});
    view->setBackgroundColor(ui::Color::white());
    view->titleL = label(*view, {50, 0, 200, 44}, "", ui::Font::boldSystemFont(16), kText, ui::TextAlignment::Center);
    auto more = std::make_shared<ui::Button>(ui::Rect{10, 9, 26, 26});
    more->setImage(JVImage::sdkImageNamed("jv_tab_webMore.png"));
    view->addSubview(more);
    view->moreBtn = more;
    connect(*more, view, &::JVLoginWebView::doMoreBtnClick);
    view->closeBtn = std::static_pointer_cast<ui::Button>(closeButton(*view));
    connect(*view->closeBtn, view, &::JVLoginWebView::goBack);
    // Takes what the 44 point title bar leaves of the view: 310 - 44 = 266.
    view->webView = std::make_shared<web::LegacyWebView>(ui::Rect{0, 44, 300, 266});
    view->webView->setOpaque(false);
    view->webView->setDelegate(std::static_pointer_cast<web::LegacyWebViewDelegate>(view));
    view->addSubview(view->webView);
    return view;
}

std::shared_ptr<::JVSuForgetView> JVLoginNibs::JVSuForgetView() {
    auto view = std::make_shared<::JVSuForgetView>();
    view->setFrame({0, 0, 300, 310});
    view->setBackgroundColor(ui::Color::white());
    label(*view, {0, 10, 300, 24}, "找回密码", ui::Font::boldSystemFont(18), kText, ui::TextAlignment::Center);
    // Added after the title, which spans the full width, so that the button lies above the title's
    // right end.
    auto close = closeButton(*view);
    // connect needs no more than a ui::Control, and this button is not kept in a field of the
    // view.
    connect(static_cast<ui::Control&>(*close), view, &::JVSuForgetView::doClose);
    view->numF = field(*view, {20, 48, 260, 40}, "请输入手机号", view);
    view->codeF = field(*view, {20, 98, 150, 40}, "请输入验证码", view);
    view->codeBtn = codeButton(*view, {178, 98, 102, 40});
    connect<::JVSuForgetView, ui::CountDownButton>(*view->codeBtn, view, &::JVSuForgetView::doSendCode);
    view->pwdF = field(*view, {20, 148, 260, 40}, "请输入新密码(不少于6位)", view, true);
    // Covers the last 44 points of the password field above it, as on the register page, and again
    // has to be added after the field.
    auto eye = eyeButton(*view, {236, 148, 44, 40});
    connect(*eye, view, &::JVSuForgetView::showPwdOrHide);
    auto commit = button(*view, {20, 210, 260, 44}, "确认修改");
    connect(*commit, view, &::JVSuForgetView::doCommit);
    return view;
}

void JVLoginNibs::JVLoginVC(::JVLoginVC& owner) {
    auto root = owner.view();
    // Nothing here centres the panel, unlike in JVNoticeVC; the owner reaches it through
    // loginView.
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 310});
    panel->setBackgroundColor(ui::Color::white());
    root->addSubview(panel);
    owner.loginView = panel;

    owner.btnsView = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 40});
    panel->addSubview(owner.btnsView);
    const char* titles[] = {"手机登录", "账号登录", "一键注册"};
    // Throws std::bad_weak_ptr if no shared pointer holds the owner yet, so this builder cannot
    // run from the controller's constructor.
    auto self = std::static_pointer_cast<::JVLoginVC>(owner.shared_from_this());
    for (int i = 0; i < 3; ++i) {
        auto way = std::make_shared<ui::Button>(ui::Rect{i * 100.0, 0, 100, 38});
        way->setTitle(titles[i]);
        way->setTitleColor(kGrey);
        way->setTitleColor(kOrange, ui::kControlStateSelected);
        way->titleLabel()->setFont(ui::Font::boldSystemFont(15));
        // The order of the titles fixes the tags: the phone login gets kFirstWayTag, the account
        // login one more and the registration two more. Reordering the titles gives them other
        // tags.
        way->setTag(::JVLoginVC::kFirstWayTag + i);
        connect(*way, self, &::JVLoginVC::doTypeBtnClick);
        owner.btnsView->addSubview(way);
        // The first way starts selected. oneBtn must name the selected button, and the indicator
        // below starts under the same one.
        if (i == 0) {
            way->setSelected(true);
            owner.oneBtn = way;
        }
    }
    // Its middle, 35 + 30 / 2 = 50, is the middle of the first button, which is 100 wide.
    owner.indicator = std::make_shared<ui::View>(ui::Rect{35, 37, 30, 3});
    owner.indicator->setBackgroundColor(kOrange);
    owner.btnsView->addSubview(owner.indicator);
    // Half a point high from y 39.5, so it ends flush with the bottom of the 40 point row.
    auto line = std::make_shared<ui::View>(ui::Rect{0, 39.5, 300, 0.5});
    line->setBackgroundColor(ui::Color::fromHex("#f0f0f0"));
    owner.btnsView->addSubview(line);

    // Exactly one login page in size, 300 by 270. Adding the pages and setting the content size
    // are left to the owner.
    owner.scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 40, 300, 270});
    owner.scrollView->setShowsHorizontalScrollIndicator(false);
    panel->addSubview(owner.scrollView);
}

void JVLoginNibs::JVNoticeVC(::JVNoticeVC& owner) {
    // Replaces the controller's view, where the other two owner builders add to the existing one,
    // because the centring needs a root of this class.
    auto root = std::make_shared<CentringView>();
    root->setBackgroundColor(ui::Color::black(0.3));
    owner.setView(root);
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 260});
    panel->setBackgroundColor(ui::Color::white());
    panel->layer().cornerRadius = 8;
    panel->setClipsToBounds(true);
    root->addSubview(panel);
    label(*panel, {0, 12, 300, 24}, "公告", ui::Font::boldSystemFont(18), kText, ui::TextAlignment::Center);
    owner.textView = std::make_shared<ui::TextView>(ui::Rect{15, 44, 270, 150});
    // Read-only, but a text view still scrolls, so a notice longer than the 150 points can be read
    // to its end.
    owner.textView->setEditable(false);
    owner.textView->setFont(ui::Font::systemFont(14));
    owner.textView->setTextColor(kText);
    panel->addSubview(owner.textView);
    owner.closeBtn = button(*panel, {20, 204, 260, 42}, "我知道了");
    // As in JVLoginVC, the owner must already be held by a shared pointer.
    connect(*owner.closeBtn, std::static_pointer_cast<::JVNoticeVC>(owner.shared_from_this()),
            &::JVNoticeVC::doCloseBtnClick);
}

void JVLoginNibs::JVSuWebVC(::JVSuWebVC& owner) {
    auto root = owner.view();
    // The web view fills the root as large as it is at this call.
    owner.webView = std::make_shared<web::LegacyWebView>(root->bounds());
    // Two casts are needed: shared_from_this gives a pointer to a base class, which must first
    // become a JVSuWebVC before it can convert to the delegate interface, another of its bases.
    owner.webView->setDelegate(std::static_pointer_cast<web::LegacyWebViewDelegate>(
        std::static_pointer_cast<::JVSuWebVC>(owner.shared_from_this())));
    root->addSubview(owner.webView);
}

/*
 * Builds the account centre's dialogs and its main page in code, with fixed point offsets. Small
 * helpers give buttons, rows and switches a common look; the public functions place the controls,
 * store those the owner needs in its outlets and connect taps to the owner's methods. A dialog
 * function makes its own view and returns it, while the page function fills the view of an owner
 * that already exists. Once install has run, the scene factory can make them by name. Views are
 * added back to front, so the order of the addSubview calls decides what covers what.
 */
#include "channel/accountcentre/JVSuTabBarNibs.h"

#include "channel/accountcentre/JVSuBangView.h"
#include "channel/accountcentre/JVSuJieView.h"
#include "channel/accountcentre/JVSuRzView.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "channel/base/JVActions.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVNibKit.h"
#include "channel/base/ShareVale.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ScrollView.h"

namespace {

// The accent has the same hex value as kSelectedTitleColor in JVSuTabBarVC, so a new accent has to
// be set in both places.
const ui::Color kBlue = ui::Color::fromHex("#4988FD");
const ui::Color kText = ui::Color::rgb(51, 51, 51);
const ui::Color kGrey = ui::Color::fromHex("#999999");
// Besides the page this fills the dialogs' text fields and the strip over the foot of the banner,
// which blends into the page only while both use one colour.
const ui::Color kPage = ui::Color::fromHex("#F5F6FA");
const ui::Color kLine = ui::Color::fromHex("#f0f0f0");
// The dialogs place their controls with literals that assume this width: a margin of 20 on each
// side leaves 260 for a full-width field or button.
constexpr double kDialogWidth = 300;
// Other literals are worked out from this height: the settings card starts 204 below the top of
// the information card (4 rows of 48 plus a gap of 12), the logout button 364 below it (204 + 3 *
// 48 + 16), and toggle centres its pill with an offset of 12. A new height or an extra row means
// changing them too.
constexpr double kRowHeight = 48;

using JVNibKit::label;

// filled picks the font size along with the style, and a corner radius of half the height rounds
// the ends fully, 22 for a button 44 high.
std::shared_ptr<ui::Button> button(ui::View& parent, ui::Rect frame, const std::string& title, bool filled = true) {
    return JVNibKit::accentButton(parent, frame, title, kBlue, filled, ui::Font::systemFont(filled ? 16 : 13),
                                  frame.height() / 2);
}

// A dialog's text field: a light grey rounded box, its text 12 points in.
std::shared_ptr<ui::TextField> field(ui::View& parent, ui::Rect frame, const std::string& placeholder,
                                     const std::shared_ptr<ui::TextFieldDelegate>& delegate) {
    return JVNibKit::field(parent, frame, placeholder, delegate, {kPage, std::nullopt, 6, 12});
}

std::shared_ptr<ui::CountDownButton> codeButton(ui::View& parent, ui::Rect frame) {
    return JVNibKit::codeButton(parent, frame, kBlue, kGrey, 6);
}

// The white rounded panel of a dialog with its title and its close control.
std::shared_ptr<ui::Button> dialogFrame(ui::View& dialog, double height, const std::string& title) {
    // The caller picks a height that ends 20 points below its commit button, as in 176 + 44 + 20 =
    // 240 for the phone binding.
    dialog.setFrame({0, 0, kDialogWidth, height});
    dialog.setBackgroundColor(ui::Color::white());
    dialog.layer().cornerRadius = 10;
    dialog.setClipsToBounds(true);
    label(dialog, {0, 14, kDialogWidth, 24}, title, ui::Font::boldSystemFont(18), kText, ui::TextAlignment::Center);
    auto close = std::make_shared<ui::Button>(ui::Rect{kDialogWidth - 56, 8, 50, 34});
    close->setTitle("关闭");
    close->setTitleColor(kGrey);
    close->titleLabel()->setFont(ui::Font::systemFont(14));
    // Added after the title, whose label spans the full width, so that the control lies on top. It
    // has no action yet; the caller must bind the returned button.
    dialog.addSubview(close);
    return close;
}

using JVNibKit::card;

// One row of an information or settings card: its title at the left, a value
// label at the right (when asked for) and a line under it; the row is a button.
std::shared_ptr<ui::Button> row(ui::View& parent, int index, const std::string& title,
                                std::shared_ptr<ui::Label>* titleLabel = nullptr,
                                std::shared_ptr<ui::Label>* valueLabel = nullptr) {
    // The card must have its final width before rows are added, since it is read once here.
    const double width = parent.width();
    // Rows stack by index alone: row 2 starts at 96 whether or not rows 0 and 1 exist, and the
    // card is not grown to fit.
    auto made = std::make_shared<ui::Button>(ui::Rect{0, index * kRowHeight, width, kRowHeight});
    parent.addSubview(made);
    auto name = label(*made, {15, 0, 140, kRowHeight}, title, ui::Font::systemFont(15), kText);
    if (titleLabel) *titleLabel = name;
    if (valueLabel) {
        *valueLabel = label(*made, {width - 185, 0, 160, kRowHeight}, "", ui::Font::systemFont(14), kGrey,
                            ui::TextAlignment::Right);
    }
    // The line runs along the top edge of each row but the first, so it separates rows and leaves
    // the card's own edges bare.
    if (index > 0) {
        auto line = std::make_shared<ui::View>(ui::Rect{15, 0, width - 30, 0.5});
        line->setBackgroundColor(kLine);
        made->addSubview(line);
    }
    return made;
}

// A two-state switch drawn as a small pill: "开" in blue when selected, "关" in grey.
std::shared_ptr<ui::Button> toggle(ui::View& parent, double y) {
    // y is the top of the row the switch belongs to; width - 67 leaves 15 points to the right of
    // the 52-point pill. The pill is a sibling of the row's button, not its child, so it must be
    // made after the row to lie above it.
    auto made = std::make_shared<ui::Button>(ui::Rect{parent.width() - 67, y + 12, 52, 24});
    made->setTitle("关");
    made->setTitle("开", ui::kControlStateSelected);
    made->setTitleColor(ui::Color::white());
    made->titleLabel()->setFont(ui::Font::systemFont(13));
    made->setBackgroundColor(ui::Color::fromHex("#CCCCCC"), ui::kControlStateNormal);
    made->setBackgroundColor(kBlue, ui::kControlStateSelected);
    made->layer().cornerRadius = 12;
    made->setClipsToBounds(true);
    parent.addSubview(made);
    return made;
}

}  // namespace

void JVSuTabBarNibs::install() {
    // Inside this class the plain name means the static function, which hides the view class of
    // the same name; the class itself is reached with a leading ::.
    ui::SceneFactory::registerNib("JVSuBangView", [] { return JVSuBangView(); });
    ui::SceneFactory::registerNib("JVSuJieView", [] { return JVSuJieView(); });
    ui::SceneFactory::registerNib("JVSuRzView", [] { return JVSuRzView(); });
    // The factory makes only the controller. Its views come later, when JVSuUserVC is called with
    // it as the owner.
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuUserVC", [] { return std::make_shared<::JVSuUserVC>(); });
}

std::shared_ptr<::JVSuBangView> JVSuTabBarNibs::JVSuBangView() {
    auto view = std::make_shared<::JVSuBangView>();
    auto close = dialogFrame(*view, 240, "绑定手机");
    JVActions::connect(*close, view, &::JVSuBangView::doClose);
    view->numF = field(*view, {20, 54, 260, 42}, "请输入手机号", view);
    view->codeF = field(*view, {20, 108, 150, 42}, "请输入验证码", view);
    // The field ends at 170, a gap of 8 follows, and the button ends at 178 + 102 = 280, which
    // keeps the right margin of 20.
    view->codeBtn = codeButton(*view, {178, 108, 102, 42});
    view->codeBtn->setTitle(ui::CountDownButton::kInitialTitle);
    JVActions::connect<::JVSuBangView, ui::CountDownButton>(*view->codeBtn, view, &::JVSuBangView::doSendCode);
    auto commit = button(*view, {20, 176, 260, 44}, "确认绑定");
    JVActions::connect(*commit, view, &::JVSuBangView::doCommit);
    return view;
}

std::shared_ptr<::JVSuJieView> JVSuTabBarNibs::JVSuJieView() {
    auto view = std::make_shared<::JVSuJieView>();
    auto close = dialogFrame(*view, 230, "解绑手机");
    JVActions::connect(*close, view, &::JVSuJieView::doClose);
    auto hint = label(*view, {20, 48, 260, 40}, "验证码将发送至当前绑定的手机号，解绑后可重新绑定其他号码",
                      ui::Font::systemFont(12), kGrey);
    // At 12 points the hint's 28 characters need about 336 points against a width of 260, so one
    // line would cut it off.
    hint->setNumberOfLines(2);
    view->codeF = field(*view, {20, 98, 150, 42}, "请输入验证码", view);
    view->codeBtn = codeButton(*view, {178, 98, 102, 42});
    view->codeBtn->setTitle(ui::CountDownButton::kInitialTitle);
    JVActions::connect<::JVSuJieView, ui::CountDownButton>(*view->codeBtn, view, &::JVSuJieView::doGetCode);
    auto commit = button(*view, {20, 166, 260, 44}, "确认解绑");
    JVActions::connect(*commit, view, &::JVSuJieView::doCommit);
    return view;
}

std::shared_ptr<::JVSuRzView> JVSuTabBarNibs::JVSuRzView() {
    auto view = std::make_shared<::JVSuRzView>();
    // The close control is kept in an outlet here, so the view can still reach it later; the two
    // phone dialogs only bind theirs.
    view->closeBtn = dialogFrame(*view, 276, "实名认证");
    JVActions::connect(*view->closeBtn, view, &::JVSuRzView::doClose);
    auto hint = label(*view, {20, 46, 260, 36}, "根据国家防沉迷规定，游戏用户需使用有效身份证件进行实名认证",
                      ui::Font::systemFont(12), kGrey);
    hint->setNumberOfLines(2);
    view->nameF = field(*view, {20, 92, 260, 42}, "请输入真实姓名", view);
    view->codeF = field(*view, {20, 146, 260, 42}, "请输入身份证号", view);
    auto commit = button(*view, {20, 212, 260, 44}, "提交认证");
    JVActions::connect(*commit, view, &::JVSuRzView::doCommit);
    return view;
}

void JVSuTabBarNibs::JVSuUserVC(::JVSuUserVC& owner) {
    // shared_from_this needs an owner already held by a shared_ptr, so this cannot run from the
    // owner's constructor. The cast restores the concrete type that the bindings below take.
    auto self = std::static_pointer_cast<::JVSuUserVC>(owner.shared_from_this());
    auto root = owner.view();
    root->setBackgroundColor(kPage);
    // The frames below are computed from these bounds, so the root view must already have its
    // final size.
    const double width = root->bounds().width();
    // Portrait: one column of cards. A landscape screen (the centre does not turn the
    // screen) puts the account rows and settings in a second column beside the
    // profile, so that they show without scrolling.
    const bool twoColumns = root->bounds().width() > root->bounds().height();
    // Two columns share the width with three margins of 15: at 845 wide, inner is 400 and the
    // second column runs from 430 to 830. One column on a 375-point screen gives 345.
    const double inner = twoColumns ? (width - 45) / 2 : width - 30;
    const double rightX = twoColumns ? 30 + inner : 15;
    // In one column the account rows follow the buttons card, which ends at 342 + 70 = 412, after
    // a gap of 12. In two they start level with the profile card.
    const double rightTop = twoColumns ? 70 : 424;

    owner.scrollView = std::make_shared<ui::ScrollView>(root->bounds());
    owner.scrollView->setBackgroundColor(kPage);
    owner.scrollView->setShowsHorizontalScrollIndicator(false);
    root->addSubview(owner.scrollView);
    ui::View& page = *owner.scrollView;

    // The banner goes in first because the profile card, which starts at 70, has to cover its
    // lower 100 points.
    owner.onePic = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, 170});
    owner.onePic->setContentMode(ui::ContentMode::ScaleToFill);
    page.addSubview(owner.onePic);
    owner.twoPic = std::make_shared<ui::ImageView>(ui::Rect{0, 150, width, 20});
    owner.twoPic->setBackgroundColor(kPage);
    page.addSubview(owner.twoPic);
    owner.backBtn = std::make_shared<ui::Button>(ui::Rect{8, 26, 56, 30});
    owner.backBtn->setTitle("返回");
    owner.backBtn->setTitleColor(ui::Color::white());
    owner.backBtn->titleLabel()->setFont(ui::Font::systemFont(15));
    owner.backBtn->setAccessibilityIdentifier("JVSuUserVC.backBtn");
    JVActions::connect(*owner.backBtn, self, &::JVSuUserVC::goBack);
    page.addSubview(owner.backBtn);
    label(page, {0, 26, width, 30}, "个人中心", ui::Font::boldSystemFont(18), ui::Color::white(),
          ui::TextAlignment::Center);

    // Profile and balances.
    owner.userView = card(page, {15, 70, inner, 176});
    ui::View& user = *owner.userView;
    owner.iconView = std::make_shared<ui::ImageView>(ui::Rect{15, 15, 60, 60});
    owner.iconView->layer().cornerRadius = 30;
    owner.iconView->setClipsToBounds(true);
    owner.iconView->setImage(JVImage::sdkImageNamed("jv_noPic.png"));
    user.addSubview(owner.iconView);
    owner.nickL = label(user, {87, 12, inner - 160, 22}, "", ui::Font::boldSystemFont(17), kText);
    // vipPic and payPic share one frame, so showing both would draw one over the other; only
    // vipPic starts hidden.
    owner.vipPic = std::make_shared<ui::ImageView>(ui::Rect{87, 38, 50, 18});
    owner.vipPic->setContentMode(ui::ContentMode::ScaleAspectFit);
    owner.vipPic->setHidden(true);
    user.addSubview(owner.vipPic);
    owner.payPic = std::make_shared<ui::ImageView>(ui::Rect{87, 38, 50, 18});
    owner.payPic->setContentMode(ui::ContentMode::ScaleAspectFit);
    user.addSubview(owner.payPic);
    owner.nameL = label(user, {87, 58, inner - 160, 18}, "", ui::Font::systemFont(13), kGrey);
    owner.xiaohao_nickL = label(user, {87, 78, inner - 102, 18}, "", ui::Font::systemFont(13), kGrey);
    auto copy = button(user, {inner - 66, 56, 52, 24}, "复制", false);
    JVActions::connect(*copy, self, &::JVSuUserVC::doCopy);
    auto line = std::make_shared<ui::View>(ui::Rect{15, 108, inner - 30, 0.5});
    line->setBackgroundColor(kLine);
    user.addSubview(line);
    const double column = inner / 3;
    using LabelOutlet = std::shared_ptr<ui::Label>(::JVSuUserVC::*);
    // Each entry ties a caption to the outlet for its amount and the owner's method for its tap,
    // as member pointers, so one loop can build the cells. The loop's bound and the column width
    // both assume three entries.
    const struct {
        const char* title;
        LabelOutlet value;
        void (::JVSuUserVC::*action)();
    } balances[] = {
        {"平台币", &::JVSuUserVC::ptbL, &::JVSuUserVC::goToPtbVc},
        {"代金券", &::JVSuUserVC::djqL, &::JVSuUserVC::goToBillVc},
        {"星币", &::JVSuUserVC::xinL, &::JVSuUserVC::goToStarsVc},
    };
    for (int i = 0; i < 3; ++i) {
        auto cell = std::make_shared<ui::Button>(ui::Rect{i * column, 112, column, 60});
        user.addSubview(cell);
        // The subscript and the dot bind before .*, so this assigns the owner's outlet that the
        // entry points to.
        owner.*balances[i].value =
            label(*cell, {0, 6, column, 24}, "0", ui::Font::boldSystemFont(18), kText, ui::TextAlignment::Center);
        label(*cell, {0, 32, column, 18}, balances[i].title, ui::Font::systemFont(12), kGrey, ui::TextAlignment::Center);
        JVActions::connect(*cell, self, balances[i].action);
    }

    // Vouchers.
    owner.couponView = card(page, {15, 258, inner, 72});
    ui::View& coupon = *owner.couponView;
    label(coupon, {15, 10, 120, 20}, "我的代金券", ui::Font::boldSystemFont(15), kText);
    owner.couponMoneyL = label(coupon, {15, 34, 110, 30}, "", ui::Font::boldSystemFont(22), ui::Color::fromHex("#FF5A3C"));
    owner.couponNumL = label(coupon, {125, 40, 80, 20}, "", ui::Font::systemFont(13), kGrey);
    auto claim = button(coupon, {inner - 111, 21, 96, 30}, "领取代金券");
    // Replaces the 16-point font the helper gives a filled button, as this one is only 30 high.
    claim->titleLabel()->setFont(ui::Font::systemFont(13));
    JVActions::connect(*claim, self, &::JVSuUserVC::goToCouponVc);

    // The four buttons: box app, messages, service chat, reservations.
    owner.btnsView = card(page, {15, 342, inner, 70});
    const char* titles[] = {"游戏盒子", "消息中心", "智能客服", "我的预约"};
    const char* icons[] = {"jv_user_btnBox.png", "jv_user_btnMsg.png", "jv_user_btnKefu.png", "jv_user_btnOrder.png"};
    const double quarter = inner / 4;
    for (int i = 0; i < 4; ++i) {
        auto made = std::make_shared<ui::Button>(ui::Rect{i * quarter, 0, quarter, 70});
        made->setImage(JVImage::sdkImageNamed(icons[i]));
        made->setTitle(titles[i]);
        made->setTitleColor(kText);
        made->titleLabel()->setFont(ui::Font::systemFont(14));
        // Tags 10 to 13 follow the order of the two arrays above, so titles and icons must be
        // reordered together, and doing so changes which button carries which tag.
        made->setTag(10 + i);
        owner.btnsView->addSubview(made);
    }
    // The badge ends 4 points inside the right edge of the second button: with an inner of 345 it
    // spans 150.5 to 168.5. It is added after the buttons so that they do not cover it, and a
    // radius of 9 on 18 points makes it a circle.
    owner.msgNumL = label(*owner.btnsView, {2 * quarter - 22, 12, 18, 18}, "", ui::Font::systemFont(11),
                          ui::Color::white(), ui::TextAlignment::Center);
    owner.msgNumL->setBackgroundColor(ui::Color::systemRed());
    owner.msgNumL->layer().cornerRadius = 9;
    owner.msgNumL->setClipsToBounds(true);
    owner.msgNumL->setHidden(true);

    // Account information.
    owner.infoView = card(page, {rightX, rightTop, inner, 4 * kRowHeight});
    ui::View& info = *owner.infoView;
    std::shared_ptr<ui::Label> subValue;
    JVActions::connect(*row(info, 0, "小号管理", nullptr, &subValue), self, &::JVSuUserVC::goToSubNameVC);
    subValue->setText("管理");
    // This row hands over its title label too, so the owner can change the title as well as the
    // value.
    JVActions::connect(*row(info, 1, "手机绑定", &owner.mobileTitleL, &owner.mobileL), self,
                       &::JVSuUserVC::showBangView);
    JVActions::connect(*row(info, 2, "修改密码"), self, &::JVSuUserVC::showForgetView);
    JVActions::connect(*row(info, 3, "实名认证", nullptr, &owner.rzL), self, &::JVSuUserVC::goToRz);

    // Settings.
    owner.setView = card(page, {rightX, rightTop + 204, inner, 3 * kRowHeight});
    ui::View& settings = *owner.setView;
    // The row gets no action of its own; the switch laid over it has one.
    row(settings, 0, "自动登录");
    owner.autoLoginBtn = toggle(settings, 0);
    JVActions::connect(*owner.autoLoginBtn, self, &::JVSuUserVC::doAutoLoginBtnClick);
    row(settings, 1, "悬浮窗");
    owner.suspendStatusBtn = toggle(settings, kRowHeight);
    // The stored setting says hidden while the switch says shown, hence the negation:
    // isHideSuspend() false starts it at "开".
    owner.suspendStatusBtn->setSelected(!ShareVale::sharedInstance().isHideSuspend());
    JVActions::connect(*owner.suspendStatusBtn, self, &::JVSuUserVC::doShowOrHideSuspenBtn);
    row(settings, 2, "SDK版本", nullptr, &owner.versionL);

    auto logout = std::make_shared<ui::Button>(ui::Rect{rightX, rightTop + 364, inner, 46});
    logout->setTitle("退出登录");
    logout->setTitleColor(ui::Color::systemRed());
    logout->titleLabel()->setFont(ui::Font::systemFont(16));
    logout->setBackgroundColor(ui::Color::white());
    logout->layer().cornerRadius = 10;
    logout->setClipsToBounds(true);
    JVActions::connect(*logout, self, &::JVSuUserVC::doLogout);
    page.addSubview(logout);
    // The content ends 18 points below the logout button (364 + 46 + 18): 852 in one column, 498
    // in two, where the left column ends at 412 and fits as well.
    owner.scrollView->setContentSize({width, rightTop + 428});
}

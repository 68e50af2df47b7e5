/*
 * Fills the account page from one profile request and leads from its buttons to ledgers, messages,
 * web pages and dialogs. loadData stores the reply in dic_, setUpUI copies it to the outlets, and
 * setIsBang and setIsRz keep the phone and real-name state that later decides which dialog opens.
 * The dialogs are built on first use, share one cover, and report success through blocks that
 * update the labels without a new request. Blocks and delayed calls that need the screen lock a
 * weak pointer first. dic_ has to be replaced before setUpUI or setIsBang runs, since both read
 * it.
 */
#include "channel/accountcentre/JVSuUserVC.h"

#include "channel/accountcentre/JVSuBillVC.h"
#include "channel/accountcentre/JVSuSubNameVC.h"
#include "channel/accountcentre/JVUserMsgVC.h"

#include "channel/accountcentre/JVSuBangView.h"
#include "channel/accountcentre/JVSuJieView.h"
#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/JVActions.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVImageTitleSpacing.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ReplyValue.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVLoginWebView.h"
#include "channel/login/JVSuForgetView.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Percent.h"
#include "platform/base/Settings.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ScrollView.h"

namespace {

const ui::Color kDarkGray = ui::Color::rgb(85, 85, 85);
const ui::Color kLightText = ui::Color::fromHex("#999999");
// Both a shown text and a test value: setIsBang writes it into mobileL and showForgetView compares
// the label with it, so both must go on using this one constant.
constexpr char kUnbound[] = "去绑定";
constexpr double kCopyToastDelay = 0.1;

}  // namespace

void JVSuUserVC::loadView() {
    JVBaseVC::loadView();
    JVSuTabBarNibs::JVSuUserVC(*this);
}

void JVSuUserVC::viewDidLoad() {
    setAutomaticallyAdjustsScrollViewInsets(false);
    versionL->setText(base::format("%@", ChannelPaths::kProtocolVersion));
    onePic->setImage(JVImage::imageWithColor(ui::Color::fromHex("#6036E7")));
    // The stored flag is the negative of the switch: a stored false shows the button selected,
    // meaning automatic login is on.
    autoLoginBtn->setSelected(!ShareVale::sharedInstance().isNotAutoLogin());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // payPic is an image, not a button, so a tap recognizer carries the click. A view of this
    // screen holds the recognizer, and a strong capture would let the screen keep itself alive.
    payPic->setUserInteractionEnabled(true);
    payPic->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock())) self->goToWebVc();
    }));
    loadData();
}

void JVSuUserVC::viewWillAppear(bool animated) {
    JVBaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // Despite its name, isFirst is false only until the first appearance. viewDidLoad has already
    // sent the request for that one, so only later appearances, such as coming back from a pushed
    // screen, load the profile again.
    if (isFirst) loadData();
    else isFirst = true;
}

void JVSuUserVC::viewWillDisappear(bool) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void JVSuUserVC::viewDidLayoutSubviews() {
    scrollView->setFrame(view()->bounds());
    // Layout can run many times. The scroll view follows the bounds on each pass, but the styling
    // and the button connections below are done once, as repeating them would connect the same
    // buttons again.
    if (isLayout) return;
    for (const auto& card : {userView, couponView, btnsView, infoView, setView}) {
        card->layer().cornerRadius = 10;
        card->layer().shadowColor = ui::Color::rgb(230, 230, 230);
        card->layer().shadowOpacity = 0.9;
        card->layer().shadowRadius = 3;
        card->layer().shadowOffset = {0, card == userView ? 2.0 : 0.0};
    }
    auto self = std::static_pointer_cast<JVSuUserVC>(shared_from_this());
    for (int tag = 10; tag <= 13; ++tag) {
        auto button = std::dynamic_pointer_cast<ui::Button>(btnsView->viewWithTag(tag));
        if (!button) continue;
        JVActions::connect(*button, self, &JVSuUserVC::goToOtherVC);
        JVImageTitleSpacing::layoutButtonWithEdgeInsetsStyle(*button, JVImageTitleSpacing::kImageTop,
                                                             kButtonImageTitleSpace);
    }
    isLayout = true;
}

void JVSuUserVC::toast(const std::optional<std::string>& message) { HVJMessage::showMessage(message, view()); }

void JVSuUserVC::loadData() {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.xiaohao_id(), "xiaohao_id");
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    // Each call takes the next number, and its answer counts only while that number is current.
    // With requests 1 and 2 under way profileGeneration_ is 2, so the answer to 1 gets nullptr
    // from latest and is dropped, whichever arrives first. The same test silences the failure
    // message of an old request.
    const uint64_t generation = ++profileGeneration_;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto latest = [weak, generation]() -> std::shared_ptr<JVSuUserVC> {
        auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
        return self && self->profileGeneration_ == generation ? self : nullptr;
    };
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomexiaoIndex, params,
        [latest](const std::optional<base::Value>& reply) {
            auto self = latest();
            if (!self) return;
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                self->toast(ReplyEnvelope::refusalText(reply, "b"));
                return;
            }
            const base::Value* payload = ReplyEnvelope::field(reply, "c");
            // A success whose "c" is missing or not an object becomes an empty object, so values
            // of an earlier reply do not stay behind. The assignment comes before setUpUI, which
            // reads dic_.
            self->dic_ = payload && payload->is_object() ? *payload : base::Value::object();
            self->setUpUI();
        },
        [latest](const ChannelError&) {
            if (auto self = latest()) self->toast(std::string("服务器错误"));
        });
}

void JVSuUserVC::setUpUI() {
    const base::Value& uinfo = base::Json::object(dic_, "uinfo");
    JVImage::setGameIconWithUrlStr(*iconView, ReplyValue::text(uinfo, "avatar"), "jv_noPic.png");
    const std::string vip = ReplyValue::text(uinfo, "vippic");
    vipPic->setHidden(vip.empty());
    payPicLeft_ = vip.empty() ? kPayPicLeftWithoutVip : kPayPicLeftWithVip;
    // The constant for no badge is the zero point: with a badge payPic stands 60 - 5 = 55 to the
    // right of vipPic's left edge, without one 5 - 5 = 0, so it takes the hidden badge's place.
    // Starting from vipPic's x keeps repeated calls from adding up.
    payPic->setX(vipPic->x() + payPicLeft_ - kPayPicLeftWithoutVip);
    if (!vip.empty()) JVImage::setGameIconWithUrlStr(*vipPic, vip, "");
    JVImage::setGameIconWithUrlStr(*payPic, ReplyValue::text(uinfo, "paypic"), "");
    xiaohao_nickL->setText(base::format("小号名：%@", ShareVale::sharedInstance().xiaohao_nickName().value_or("")));
    const std::string nick = ReplyValue::text(uinfo, "nicename");
    nickL->setText(nick.empty() ? "昵称" : nick);
    nameL->setText(base::format("账号：%@", ReplyValue::text(uinfo, "user_login")));
    ptbL->setText(ReplyValue::text(uinfo, "money"));
    djqL->setText(ReplyValue::text(uinfo, "djq"));
    xinL->setText(ReplyValue::text(uinfo, "starcoin"));
    setIsBang(ReplyEnvelope::flag(uinfo, "ismobile"));
    setIsRz(ReplyEnvelope::flag(uinfo, "id_card"));
    const base::Value& coupon = base::Json::object(dic_, "coupon");
    couponMoneyL->setAttributedText(ChannelStrings::getPriceAttribute(
        base::format("￥%@", ReplyValue::text(coupon, "money")), ui::Font::systemFont(14, ui::FontWeight::Medium)));
    couponNumL->setText(base::format("共%lld张", static_cast<long long>(ReplyValue::count(coupon, "count"))));
    const int64_t unread = ReplyValue::count(uinfo, "weidu");
    // Below 1 the badge is only hidden and keeps its old text. pushMessageCentre counts down from
    // this text, so it must stay a plain number.
    msgNumL->setHidden(unread < 1);
    if (unread >= 1) msgNumL->setText(std::to_string(unread));
}

// Sets the flag by which showBangView chooses its dialog, and the two labels. When bound, the
// number comes from the last reply in dic_, so a caller that knows a newer one must write mobileL
// afterwards, as the block in bangView does.
void JVSuUserVC::setIsBang(bool bound) {
    isBang_ = bound;
    mobileTitleL->setText(bound ? "更换手机号" : "手机绑定");
    mobileL->setText(bound ? ReplyValue::text(base::Json::object(dic_, "uinfo"), "mobile") : kUnbound);
    mobileL->setTextColor(bound ? kDarkGray : kLightText);
}

void JVSuUserVC::setIsRz(bool passed) {
    isRz_ = passed;
    rzL->setText(passed ? "已认证" : "未认证");
    rzL->setTextColor(passed ? kDarkGray : kLightText);
}

void JVSuUserVC::goBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    // The floating button comes back in the completion, after the account centre has closed, and
    // the flag is read at that moment, so a choice made on this page counts.
    navigation->dismissViewControllerAnimated(true, [] {
        if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    });
}

void JVSuUserVC::doLogout() {
    if (logoutBlock) logoutBlock();
}

void JVSuUserVC::doCopy() {
    const std::string user = ReplyValue::text(base::Json::object(dic_, "uinfo"), "user_login");
    ui::Pasteboard::general().setString(
        base::format("账号：%@\n%@", user, ShareVale::sharedInstance().xiaohao_nickName().value_or("")));
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    base::Dispatch::main().after(kCopyToastDelay, [weak] {
        if (auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock())) self->toast(std::string("账号复制成功"));
    });
}

void JVSuUserVC::doAutoLoginBtnClick(ui::Button& sender) {
    // The button is flipped first and the store gets the opposite of its new state: going from
    // selected to unselected saves true, which viewDidLoad later reads back as an unselected
    // button.
    sender.setSelected(!sender.isSelected());
    ShareVale::sharedInstance().setIsNotAutoLogin(!sender.isSelected());
}

void JVSuUserVC::doShowOrHideSuspenBtn(ui::Button& sender) {
    // Switching off needs consent, so a selected button stays selected here and changes only in
    // the alert's confirm action.
    if (sender.isSelected()) doShowAlterWarnUser();
    else sender.setSelected(true);
}

void JVSuUserVC::doShowAlterWarnUser() {
    auto alert = ui::AlertController::alertControllerWithTitle("温馨提示", "确定关闭悬浮窗？关闭后需要重新启动游戏才能显示悬浮窗");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    alert->addAction(ui::AlertAction::actionWithTitle("确定", ui::AlertAction::Style::Default, [weak](ui::AlertAction&) {
        auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
        if (!self) return;
        self->suspendStatusBtn->setSelected(false);
        // The button has just been cleared, so this stores !false, that is true, and goBack then
        // leaves the floating button hidden. The cancel action has no handler, so the button and
        // the stored flag keep their values.
        ShareVale::sharedInstance().setIsHideSuspend(!self->suspendStatusBtn->isSelected());
    }));
    alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertAction::Style::Cancel, nullptr));
    presentViewController(alert, true);
}

// Returns nullptr when nothing was pushed. Otherwise the screen is already on the stack when the
// caller gets it, so screens that need values beforehand, such as the ledger, are built in methods
// of their own.
std::shared_ptr<ui::ViewController> JVSuUserVC::pushScene(const std::string& identifier) {
    auto navigation = navigationController();
    if (!navigation || !ui::SceneFactory::hasScene(kStoryboard, identifier)) return nullptr;
    auto screen = ui::SceneFactory::instantiateViewController(kStoryboard, identifier);
    if (screen) navigation->pushViewController(screen, true);
    return screen;
}

void JVSuUserVC::pushLedger(bool platformCoins, bool starCoins) {
    auto navigation = navigationController();
    if (!navigation || !ui::SceneFactory::hasScene(kStoryboard, "JVSuBillVC")) return;
    auto ledger = ui::SceneFactory::instantiate<JVSuBillVC>(kStoryboard, "JVSuBillVC");
    if (!ledger) return;
    // Set before the push, so the ledger knows its kind before it is shown: goToPtbVc gives true
    // and false, goToStarsVc false and true, goToBillVc false twice.
    ledger->isPtb = platformCoins;
    ledger->isStars = starCoins;
    navigation->pushViewController(ledger, true);
}

void JVSuUserVC::goToPtbVc() { pushLedger(true, false); }

void JVSuUserVC::goToBillVc() { pushLedger(false, false); }

void JVSuUserVC::goToStarsVc() { pushLedger(false, true); }

void JVSuUserVC::goToCouponVc() { pushScene("JVSuCouponVC"); }

void JVSuUserVC::goToSubNameVC() {
    auto navigation = navigationController();
    if (!navigation || !ui::SceneFactory::hasScene(kStoryboard, "JVSuSubNameVC")) return;
    auto screen = ui::SceneFactory::instantiate<JVSuSubNameVC>(kStoryboard, "JVSuSubNameVC");
    if (!screen) return;
    screen->iconUrl = ReplyValue::text(base::Json::object(dic_, "uinfo"), "avatar");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Passes a logout from the sub-account screen on through this one. The outer logoutBlock is
    // looked up when the call comes, so it may be set or changed after the push.
    screen->logoutBlock = [weak] {
        auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
        if (self && self->logoutBlock) self->logoutBlock();
    };
    navigation->pushViewController(screen, true);
}

void JVSuUserVC::pushMessageCentre() {
    auto navigation = navigationController();
    if (!navigation || !ui::SceneFactory::hasScene(kStoryboard, "JVUserMsgVC")) return;
    auto screen = ui::SceneFactory::instantiate<JVUserMsgVC>(kStoryboard, "JVUserMsgVC");
    if (!screen) return;
    // Each message marked read lowers the unread badge at once; the next profile
    // reply gives the server's count again.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    screen->refreshBlock = [weak] {
        auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
        if (!self) return;
        // The label's own text is the counter and dic_ is not touched: "3" becomes "2", while "1"
        // becomes "0" and hides the badge.
        const int64_t unread = base::integerValue(self->msgNumL->text());
        self->msgNumL->setText(std::to_string(unread - 1));
        if (unread == 1) self->msgNumL->setHidden(true);
    };
    navigation->pushViewController(screen, true);
}

void JVSuUserVC::goToOtherVC(ui::Button& sender) {
    switch (sender.tag()) {
        case 10:
            JVExternalURL::openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl());
            break;
        case 11:
            pushMessageCentre();
            break;
        // The braces give page a scope of its own; without them the jump to default would cross
        // its initialization and not compile.
        case 12: {
            auto page = ui::SceneFactory::instantiate<JVSuWebVC>(kStoryboard, "JVSuWebVC");
            if (!page || !navigationController()) return;
            page->name = "智能客服";
            page->isShowSuperVc = true;
            page->url = chatPageUrl();
            navigationController()->pushViewController(page, true);
            break;
        }
        default:
            pushScene("JVSuOrderVC");
            break;
    }
}

std::string JVSuUserVC::chatPageUrl() {
    // The base is joined to the path as it is, so the setting has to end with a slash. The other
    // two settings are encoded because they stand as query values, where a character such as &
    // would start a new parameter.
    return base::Settings::stringOr("channelChatBaseURL", "") + "webchatbot/h5chat.html?sysNum=" +
           base::encodeFormValue(base::Settings::stringOr("channelChatSysNum", "")) +
           "&sourceId=" + base::encodeFormValue(base::Settings::stringOr("channelChatSourceId", "")) + "&lang=zh_CN";
}

void JVSuUserVC::pushWebPage(const std::string& name, const std::string& url) {
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>(kStoryboard, "JVSuWebVC");
    auto navigation = navigationController();
    if (!page || !navigation) return;
    page->name = name;
    page->url = url;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

void JVSuUserVC::goToWebVc() { pushWebPage("用户头衔等级说明", ChannelPaths::url(kTitleLevelPath)); }

std::shared_ptr<ui::View> JVSuUserVC::coverView() {
    if (!coverView_) {
        coverView_ = std::make_shared<ui::View>(view()->frame());
        coverView_->setBackgroundColor(ui::Color::black(0.2));
    }
    return coverView_;
}

// The dialog goes into the cover and the cover onto the page, above its content. No position is
// set here; the dialogs get their centre when they are made.
void JVSuUserVC::showOnCover(const std::shared_ptr<ui::View>& dialog) {
    auto cover = coverView();
    cover->addSubview(dialog);
    view()->addSubview(cover);
}

std::shared_ptr<JVSuBangView> JVSuUserVC::bangView() {
    if (!bangView_) {
        bangView_ = ui::SceneFactory::load<JVSuBangView>("JVSuBangView");
        bangView_->setCenter(coverView()->center());
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        // This screen keeps the dialog and the dialog keeps the block, so a strong capture would
        // form a cycle that frees neither. jieView and rzView do the same.
        bangView_->backBlock = [weak](const std::string& phone) {
            auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
            if (!self) return;
            self->toast(std::string("绑定成功"));
            // The order matters: setIsBang writes the number from the last reply, which dates from
            // before the binding, and only then does the new phone replace it.
            self->setIsBang(true);
            self->mobileL->setText(phone);
        };
    }
    return bangView_;
}

std::shared_ptr<JVSuJieView> JVSuUserVC::jieView() {
    if (!jieView_) {
        jieView_ = ui::SceneFactory::load<JVSuJieView>("JVSuJieView");
        jieView_->setCenter(coverView()->center());
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        jieView_->backBlock = [weak] {
            auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
            if (!self) return;
            self->toast(std::string("解绑成功"));
            // Puts the kUnbound text back, so showForgetView refuses again and showBangView offers
            // binding.
            self->setIsBang(false);
        };
    }
    return jieView_;
}

std::shared_ptr<JVSuForgetView> JVSuUserVC::forgetView() {
    if (!forgetView_) {
        forgetView_ = ui::SceneFactory::load<JVSuForgetView>("JVSuForgetView");
        forgetView_->setCenter(coverView()->center());
        forgetView_->isShowCover = true;
    }
    return forgetView_;
}

std::shared_ptr<JVLoginRzView> JVSuUserVC::rzView() {
    if (!rzView_) {
        rzView_ = ui::SceneFactory::load<JVLoginRzView>("JVLoginRzView");
        const ui::Rect cover = coverView()->frame();
        // Half the cover's size is its middle in its own coordinates, where the dialog is placed:
        // a cover of 375 by 667 gives 187.5 and 333.5.
        rzView_->setCenter({cover.width() / 2, cover.height() / 2});
        rzView_->isShowCover = true;
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        rzView_->rzBlock = [weak] {
            auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock());
            if (!self) return;
            self->toast(std::string("认证成功"));
            self->setIsRz(true);
        };
        rzView_->goToDetail = [weak] {
            if (auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock())) self->goToDetailWebVc();
        };
        rzView_->goToReceive = [weak](const std::string& url) {
            if (auto self = std::static_pointer_cast<JVSuUserVC>(weak.lock())) self->goToReceiveWebVcWithUrl(url);
        };
    }
    return rzView_;
}

std::shared_ptr<JVLoginWebView> JVSuUserVC::webView() {
    // One web view serves both the detail page and the reward page, so each caller must set name,
    // address, isShowMore and frame anew, or the values of the last use remain.
    if (!webView_) webView_ = ui::SceneFactory::load<JVLoginWebView>("JVLoginWebView");
    return webView_;
}

void JVSuUserVC::showBangView() {
    if (isBang_) showOnCover(jieView());
    else showOnCover(bangView());
}

void JVSuUserVC::showForgetView() {
    // The test is on the label's text, not on isBang_, so it relies on setIsBang having written
    // the label.
    if (mobileL->text() == kUnbound) {
        toast(std::string("请先绑定手机号"));
        return;
    }
    showOnCover(forgetView());
}

void JVSuUserVC::goToRz() {
    if (isRz_) return;
    showOnCover(rzView());
}

void JVSuUserVC::goToDetailWebVc() {
    auto page = webView();
    page->setName("防沉迷系统详情");
    page->setUrl(base::format("%@%@", ChannelPaths::baseAddress(), kRzDetailPath));
    page->setIsShowMore(false);
    // The page is laid over the whole real-name dialog instead of being pushed, so the dialog is
    // still there beneath it.
    page->setFrame(rzView()->bounds());
    rzView()->addSubview(page);
}

void JVSuUserVC::goToReceiveWebVcWithUrl(const std::string& url) {
    auto page = webView();
    page->setName("实名奖励领取");
    page->setUrl(url);
    page->setIsShowMore(true);
    page->setFrame(rzView()->bounds());
    rzView()->addSubview(page);
}

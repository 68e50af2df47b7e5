/*
 * Shows the pay sheet for one order, sends the player to the payment app and reports the result.
 * The constructor lays out the views, and connect() then ties their events to the sheet through
 * weak pointers. A tap loads or opens the address from payURL(), and the web view's navigations
 * come back to decidePolicyForNavigationAction, which hands payment links on. A return to the
 * foreground raises the paid question, whose "paid" answer starts the order check that feeds the
 * pay block. binGoodname must run before a tap, since the order id it keeps goes into both the
 * address and the check.
 */
#include "core/VZJHPayView.h"

#include <set>

#include "core/CoreFailure.h"
#include "core/CoreOverlay.h"
#include "core/CorePanel.h"
#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHGokDataFormat.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Percent.h"
#include "platform/base/Text.h"
#include "platform/net/Url.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace {

const ui::Rect kSheetFrame{0, 0, 320, 280};
// payURL() fills the four places by position: order id, pay type, random, sign. A change of order
// here needs the same change there.
constexpr char kPayPage[] = "/pay/index?order_id=%@&pay_type=%@&random=%@&sign=%@";
constexpr char kCheckOrderPath[] = "/checkorder/index";
constexpr char kWeChatImage[] = "VADUVIVO.bundle/vzjh_pay_wechat";
constexpr char kAlipayImage[] = "VADUVIVO.bundle/vzjh_pay_alipay";
constexpr char kWeChatLink[] = "weixin://";
// Kept without its "=", which the users add where they look for or write the whole field.
constexpr char kRedirectKey[] = "redirect_url";
// The schemes the payment pages may lead to; anything else is refused.
const std::set<std::string> kFollowedSchemes = {"http", "https", "weixin", "alipay", "alipays"};

ui::Rect designed(const ui::Rect& rect) { return ui::DesignScale::ofStatusBar(rect); }

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                     ui::TextAlignment alignment = ui::TextAlignment::Left) {
    auto label = std::make_shared<ui::Label>(designed(frame));
    label->setText(text);
    label->setFont(font);
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(alignment);
    return label;
}

std::shared_ptr<ui::ImageView> makePayImage(const ui::Rect& frame, const char* imageName) {
    auto image = std::make_shared<ui::ImageView>(designed(frame));
    image->setImage(ui::Image::named(imageName));
    // connect() hangs a tap recognizer on the image, so it has to accept touches.
    image->setUserInteractionEnabled(true);
    return image;
}

// The aggregation server's address as the setting gives it, parsed.
std::optional<net::Url> aggregationServer() { return net::Url::parse(SVZJHNetworkManager::aggregationURL("")); }

// The server's host name: the value of the check page's redirect and the
// application's return scheme for Alipay.
std::string aggregationHost() {
    const auto server = aggregationServer();
    return server ? server->host() : "";
}

// The server's origin without path or final slash: the check page's referrer.
std::string aggregationOrigin() {
    const auto server = aggregationServer();
    if (!server) return "";
    std::string origin = server->scheme() + "://" + server->host();
    if (server->port()) origin += ":" + std::to_string(*server->port());
    return origin;
}

// What a refused link may show in the log: no query, which carries payment data.
std::string withoutQuery(const std::string& url) {
    const auto parsed = net::Url::parse(url);
    if (!parsed) return "(not an address)";
    if (parsed->host().empty()) return parsed->scheme() + ":" + parsed->path();
    return parsed->scheme() + "://" + parsed->host() + parsed->path();
}

}  // namespace

// Built in two steps because connect() calls shared_from_this(), which throws until a shared
// pointer owns the object, so it cannot run inside the constructor. The constructor is private,
// which also rules out make_shared here.
std::shared_ptr<VZJHPayView> VZJHPayView::create() {
    std::shared_ptr<VZJHPayView> sheet(new VZJHPayView());
    sheet->connect();
    return sheet;
}

VZJHPayView::VZJHPayView() : ui::View(designed(kSheetFrame)) {
    setBackgroundColor(ui::Color::clear());

    contentView_ = std::make_shared<ui::View>(designed(kSheetFrame));
    contentView_->setBackgroundColor(ui::Color::white());
    contentView_->layer().cornerRadius = 10;
    addSubview(contentView_);

    titleLabel_ = makeLabel({40, 8, 240, 30}, kTitle, ui::Font::boldSystemFont(18), ui::TextAlignment::Center);
    closeBtn_ = std::make_shared<ui::Button>(designed({280, 0, 36, 36}));
    closeBtn_->setTitle("x");
    closeBtn_->setTitleColor(ui::Color::black());
    closeBtn_->titleLabel()->setFont(ui::Font::boldSystemFont(25));
    nameLabel_ = makeLabel({15, 60, 80, 30}, "购买道具:", ui::Font::boldSystemFont(17));
    // The value column starts at 95, where the 80-point caption that begins at 15 ends, and runs
    // to 303 on the 320-point panel.
    name_ = makeLabel({95, 60, 208, 30}, "", ui::Font::boldSystemFont(17), ui::TextAlignment::Right);
    payMoneyLabel_ = makeLabel({15, 90, 80, 30}, "应付金额:", ui::Font::boldSystemFont(17));
    payMoney_ = makeLabel({95, 90, 208, 30}, "", ui::Font::boldSystemFont(18), ui::TextAlignment::Right);
    payMoney_->setTextColor(ui::Color::red());
    line_ = std::make_shared<ui::View>(designed({12, 150, 296, 0.5}));
    line_->setBackgroundColor(ui::Color::lightGray());
    payTipLabel_ = makeLabel({15, 170, 120, 20}, "支付方式:", ui::Font::boldSystemFont(17));
    // The button images come from the application's bundle, so reading them
    // synchronously here never waits for a network.
    leftImage_ = makePayImage({75, 205, 36, 36}, kWeChatImage);
    leftImage_->setAccessibilityIdentifier("VZJHPayView.leftImage");
    rightImage_ = makePayImage({195, 205, 36, 36}, kAlipayImage);
    rightImage_->setAccessibilityIdentifier("VZJHPayView.rightImage");
    leftLabel_ = makeLabel({77, 240, 60, 30}, "微信", ui::Font::systemFont(15));
    rightLabel_ = makeLabel({192, 240, 60, 30}, "支付宝", ui::Font::systemFont(15));

    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             titleLabel_, closeBtn_, nameLabel_, name_, payMoneyLabel_, payMoney_, line_, payTipLabel_, leftImage_,
             rightImage_, leftLabel_, rightLabel_}) {
        contentView_->addSubview(view);
    }

    // The empty frame is what hides the web view: it is the last subview added, yet it covers none
    // of the buttons.
    wkWebView_ = std::make_shared<web::WebView>(ui::Rect{}, web::WebViewConfiguration{});
    wkWebView_->setBackgroundColor(ui::Color::white());
    wkWebView_->setAdjustsContentInsets(false);
    contentView_->addSubview(wkWebView_);
}

// The sheet owns the button, the images and the observer registration, so a callback that held the
// sheet strongly would keep it alive for good. Each one locks a weak pointer instead and does
// nothing once the sheet is gone.
void VZJHPayView::connect() {
    auto weak = std::weak_ptr<VZJHPayView>(std::static_pointer_cast<VZJHPayView>(shared_from_this()));
    wkWebView_->setNavigationDelegate(weak);
    wkWebView_->setUIDelegate(weak);
    closeBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->dissmiss();
        },
        ui::kControlEventTouchUpInside);
    leftImage_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapLeftImg();
    }));
    rightImage_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapRightImg();
    }));
    foregroundObserver_ = base::NotificationCenter::defaultCenter().observe(
        base::kApplicationWillEnterForeground, [weak](const base::Notification&) {
            if (auto self = weak.lock()) self->applicationWillEnterForeground();
        });
}

void VZJHPayView::binGoodname(const std::string& goodName, const std::string& money, const std::string& orderId) {
    order_id_ = orderId;
    name_->setText(goodName);
    payMoney_->setText(money + "元");
}

void VZJHPayView::show() {
    auto window = ui::Window::keyWindow();
    if (!window) {
        base::log("VZJHPayView: no key window to show the pay sheet on");
        return;
    }
    const ui::Rect bounds = window->bounds();
    // The cover goes in before the sheet, so that the sheet lies above it and stays tappable.
    coverView_ = CorePanel::addCover(*window);

    // The size is worked out again for the orientation at this moment. The centre has to follow,
    // as the frame puts the sheet at the window's corner; in an 812 x 375 window it moves to (406,
    // 187.5).
    setFrame(designed(kSheetFrame));
    setCenter({bounds.midX(), bounds.midY()});
    window->addSubview(shared_from_this());
}

void VZJHPayView::dissmiss() {
    // Set first, because a foreground question already queued or a check still in flight can
    // arrive after this call, and both test this flag before they act.
    dismissed_ = true;
    foregroundObserver_.reset();
    // A question about a sheet that has gone would ask to check an order no one
    // waits for any more.
    for (const auto& asker : askers_) {
        asker->dismissViewControllerAnimated(false);
        asker->view()->removeFromSuperview();
    }
    askers_.clear();
    CorePanel::removeLater(coverView_, {closeBtn_, weak_from_this()});
}

// Paying.

std::string VZJHPayView::payURL(const std::string& payType) const {
    // The same random goes into the sign and into the address, so it is drawn once per call and
    // kept in a local. Two calls for one order may therefore give different addresses.
    const std::string random = VZJHGokDataFormat::VZJHMD5GetRandomStr();
    const std::string sign = VZJHGokDataFormat::signWithFields({order_id_, payType}, random,
                                                               SVZJHNetworkManager::aggregationSignKey());
    // The order id comes from a server reply: escaped once as a form value, it cannot
    // add fields of its own and reaches the server as it was. Random and sign are
    // hexadecimal and the pay type a digit; the address is sent as it stands.
    const std::string orderId = base::encodeFormValue(base::replaceAll(base::trim(order_id_), " ", ""));
    const std::string text = SVZJHNetworkManager::aggregationURL(base::format(kPayPage, orderId, payType, random, sign));
    return base::replaceAll(base::trim(text), " ", "");
}

void VZJHPayView::loadPayPage(const std::string& payType) {
    net::Request request;
    request.url = payURL(payType);
    wkWebView_->loadRequest(request);
}

void VZJHPayView::tapLeftImg() {
    ui::Application& application = ui::Application::shared();
    // One scheme that opens is enough. When neither does, no page is loaded and the sheet stays
    // open, so the player can still choose the other way to pay.
    if (!application.canOpenURL(kWeChatLink) && !application.canOpenURL("Whatapp://")) {
        coreMessageOverlay().showError(kWeChatNotInstalled);
        return;
    }
    loadPayPage(kWeChatPayType);
}

void VZJHPayView::tapRightImg() {
    ui::Application& application = ui::Application::shared();
    if (!application.canOpenURL("alipay:")) {
        // In the browser the page's links never pass decidePolicyForNavigationAction. The result
        // is still asked for, because the return from the browser is a return to the foreground
        // too.
        application.openURL(payURL(kAlipayPayType));
        return;
    }
    wkWebView_->setFrame({0, 0, 1, 1});
    loadPayPage(kAlipayPayType);
}

std::string VZJHPayView::URLEncodedString(std::string_view text) { return base::encodeNotAllowedInUrl(text); }

std::string VZJHPayView::URLDecodedString(std::string_view text) { return base::percentDecode(text).value_or(""); }

// Every path calls decide exactly once. The order of the cases matters: the scheme test comes
// first, so the later cases see only followed schemes, and the plain Allow at the end takes
// whatever no case claimed.
void VZJHPayView::decidePolicyForNavigationAction(web::WebView& webView, const web::NavigationAction& action,
                                                  std::function<void(web::NavigationActionPolicy)> decide) {
    const std::string& url = action.request.url;
    const auto parsed = net::Url::parse(url);
    if (!parsed || !kFollowedSchemes.count(base::toLowerAscii(parsed->scheme()))) {
        base::logf("VZJHPayView: refused a link outside the payment schemes: %@", withoutQuery(url));
        decide(web::NavigationActionPolicy::Cancel);
        return;
    }
    // A bad escape makes this text empty; the two prefix tests then fail and only the tests on the
    // raw address remain.
    const std::string unescaped = URLDecodedString(url);
    const std::string host = aggregationHost();
    // The suffix test ends the cycle that the reload would otherwise start. With server host "H",
    // a check page ending in "a=1" is cancelled and loaded again ending in "redirect_url=H"; that
    // second navigation comes through here too and passes.
    if (base::hasPrefix(unescaped, kWeChatCheckPage) &&
        !base::hasSuffix(unescaped, std::string(kRedirectKey) + "=" + host)) {
        decide(web::NavigationActionPolicy::Cancel);
        reloadCheckPage(webView, action.request, unescaped);
        return;
    }
    if (base::hasPrefix(unescaped, kWeChatLink)) {
        decide(web::NavigationActionPolicy::Allow);
        ui::Application::shared().openURL(url);
        return;
    }
    // Searched anywhere in the raw address, not just at its start, so an http page that carries an
    // unescaped Alipay link in its query is also cancelled and handed over.
    if (base::contains(url, "alipay://") || base::contains(url, "alipays://")) {
        decide(web::NavigationActionPolicy::Cancel);
        openAlipayLink(url);
        return;
    }
    decide(web::NavigationActionPolicy::Allow);
}

void VZJHPayView::reloadCheckPage(web::WebView& webView, const net::Request& request, const std::string& unescaped) {
    const std::string redirect = std::string(kRedirectKey) + "=" + aggregationHost();
    const size_t at = unescaped.find(kRedirectKey);
    std::string text;
    // Everything from the key onward is dropped, fields behind it included, so that the text ends
    // with the redirect as the caller's suffix test demands. With host "H",
    // "?a=1&redirect_url=x&b=2" becomes "?a=1&redirect_url=H", and "?a=1" becomes
    // "?a=1&redirect_url=H".
    if (base::contains(unescaped, std::string(kRedirectKey) + "=")) text = unescaped.substr(0, at) + redirect;
    else text = unescaped + "&" + redirect;
    net::Request reload;
    reload.url = text;
    reload.timeout = kReloadTimeout;
    // The page's own headers are copied before the referrer is set; copied afterwards, they would
    // overwrite it.
    reload.headers = request.headers;
    reload.setHeader("Referer", aggregationOrigin());
    webView.loadRequest(reload);
}

// Alipay returns to the scheme named in the link, so the link is decoded, "alipays" is replaced by
// the server's host, and the rest is escaped again. With host "H", a field
// "fromAppUrlScheme":"alipays" ends as "fromAppUrlScheme":"H". The client prefix is taken off
// first and put back last, because escaping it would break its "://" and "?". A link without that
// field is opened unchanged.
void VZJHPayView::openAlipayLink(const std::string& url) {
    std::string decoded = URLDecodedString(url);
    if (!base::contains(decoded, "fromAppUrlScheme")) {
        ui::Application::shared().openURL(url);
        return;
    }
    decoded = base::replaceAll(decoded, kAlipayClientLink, "");
    decoded = base::replaceAll(decoded, "alipays", aggregationHost());
    ui::Application::shared().openURL(kAlipayClientLink + URLEncodedString(decoded));
}

// Back from the payment app.

void VZJHPayView::applicationWillEnterForeground() {
    auto weak = std::weak_ptr<VZJHPayView>(std::static_pointer_cast<VZJHPayView>(shared_from_this()));
    hopToMainQueue([weak] {
        if (auto self = weak.lock()) self->askWhetherPaid();
    });
}

void VZJHPayView::askWhetherPaid() {
    // The return may have been on its way while the sheet closed.
    if (dismissed_) return;
    auto window = ui::Window::keyWindow();
    if (!window) {
        base::log("VZJHPayView: no key window to ask whether the payment went through");
        return;
    }
    // The sheet is a view and an alert needs a controller to present it, so each question gets a
    // bare one. Several may be open at once, one for each return to the foreground.
    auto asker = std::make_shared<ui::ViewController>();
    window->addSubview(asker->view());
    // This list is what keeps the controller alive here; the callbacks below refer to it weakly,
    // since it presents the alert that holds them.
    askers_.push_back(asker);
    auto weak = std::weak_ptr<VZJHPayView>(std::static_pointer_cast<VZJHPayView>(shared_from_this()));
    std::weak_ptr<ui::ViewController> weakAsker = asker;
    std::weak_ptr<ui::View> askerView = asker->view();
    auto finish = [weak, weakAsker, askerView](bool paid) {
        // The asker's view leaves the window even when the sheet has gone meanwhile.
        if (auto view = askerView.lock()) view->removeFromSuperview();
        auto self = weak.lock();
        if (!self) return;
        if (auto asker = weakAsker.lock()) std::erase(self->askers_, asker);
        // "Unpaid" only clears the question away: the sheet stays open and the next return asks
        // again.
        if (paid) self->checkOrderWithOrderID(self->order_id_);
    };
    auto alert = ui::AlertController::alertControllerWithTitle("", std::string(kPaidQuestion));
    alert->addAction(ui::AlertAction::actionWithTitle(kPaidTitle, ui::AlertAction::Style::Default,
                                                      [finish](ui::AlertAction&) { finish(true); }));
    alert->addAction(ui::AlertAction::actionWithTitle(kUnpaidTitle, ui::AlertAction::Style::Cancel,
                                                      [finish](ui::AlertAction&) { finish(false); }));
    asker->presentViewController(alert, true);
}

void VZJHPayView::checkOrderWithOrderID(const std::string& orderId) {
    // One check at a time: a second "已支付" (the player came back twice) waits for
    // the answer of the first.
    if (checking_) return;
    checking_ = true;
    auto weak = std::weak_ptr<VZJHPayView>(std::static_pointer_cast<VZJHPayView>(shared_from_this()));
    SVZJHNetworkManager::getWithURL(
        SVZJHNetworkManager::aggregationURL(kCheckOrderPath), {{"order_id", orderId}}, login_,
        [weak](const std::optional<base::Value>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before the dismissed_ test and in both callbacks; left set, it would block
            // every later check.
            self->checking_ = false;
            if (self->dismissed_) return;
            // Closed before the block runs, so the block finds the sheet already marked as
            // dismissed, and no later answer can report a second time.
            self->dissmiss();
            // A missing reply or any code other than "200" counts as not paid: "200" reports "1",
            // "500" reports "0".
            const bool paid = reply && base::describeKey(*reply, "code") == "200";
            if (self->payBlock_) self->payBlock_(paid ? "1" : "0");
        },
        [weak](const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            self->checking_ = false;
            if (self->dismissed_) return;
            // Whether the order was paid is not known: the next check answers it.
            coreMessageOverlay().showError(CoreFailure::transportText(message));
        });
}

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreLoginMark.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/View.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/UIDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace ui
namespace web {
class WebView;
}  // namespace web

// The web-pay sheet for an order the aggregation server sends to web payment: a
// white 320 x 280 panel (design points, scaled for the status-bar orientation) over
// a full-window cover, showing the product and the amount and offering WeChat and
// Alipay. Either choice loads the server's signed pay page "/pay/index" into a
// hidden web view; the payment link that page leads to is handed to the payment
// app through the application's URL opener. Only links of the payment apps'
// schemes, http and https are followed; any other navigation is cancelled and
// logged without its query. Each return to the foreground asks the player whether
// the payment went through; "已支付" asks the server "/checkorder/index", whose
// answer alone decides the status the pay block receives: "1" paid, "0" not paid,
// once per sheet. Closing the sheet takes its questions with it, and after it a
// check reports nothing. A plain view laid on the key window; main queue only.
class VZJHPayView : public ui::View, public web::NavigationDelegate, public web::UIDelegate {
public:
    // Receives "1" (paid) or "0" (not paid).
    using PayBlock = std::function<void(const std::string& status)>;
    using CloseBlock = std::function<void()>;

    static constexpr char kTitle[] = "充值中心";
    static constexpr char kWeChatPayType[] = "2";
    static constexpr char kAlipayPayType[] = "1";
    static constexpr char kWeChatNotInstalled[] = "您暂未安装微信";
    static constexpr char kPaidQuestion[] = "您是否成功支付?";
    static constexpr char kPaidTitle[] = "已支付";
    static constexpr char kUnpaidTitle[] = "未支付";
    // The payment service's check page that WeChat web payments pass through.
    static constexpr char kWeChatCheckPage[] = "https://wx.tenpay.com/cgi-bin/mmpayweb-bin/checkmweb";
    static constexpr char kAlipayClientLink[] = "alipay://alipayclient/?";
    static constexpr double kReloadTimeout = 30;

    // The whole sheet: its views laid out for the current orientation, the hidden
    // web view with the sheet as its delegates, the two button images and the
    // foreground observer.
    static std::shared_ptr<VZJHPayView> create();

    // Keeps the order id and shows the name and "<money>元".
    void binGoodname(const std::string& goodName, const std::string& money, const std::string& orderId);
    void setPayBlock(PayBlock block) { payBlock_ = std::move(block); }
    // Kept only; the sheet never calls it.
    void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }
    // The login the order was made under: the order checks carry it, so that a
    // check answered after that login ended reports nothing.
    void setLogin(const CoreLoginMark& login) { login_ = login; }
    // Puts the cover and the sheet, centred, on the key window (nothing without one).
    void show();
    // Takes the "paid?" questions away at once, cover and sheet off the window from a
    // later turn of the main queue, and stops observing the foreground. The close
    // button's action, and the logout's.
    void dissmiss();

    // WeChat: the "not installed" message when no WeChat scheme can be opened, else
    // the pay page of type "2" in the hidden web view.
    void tapLeftImg();
    // Alipay: the pay page of type "1" in a 1 x 1 web view when Alipay can be
    // opened, else in the browser.
    void tapRightImg();
    // Asks, from a later turn of the main queue, whether the payment went through.
    void applicationWillEnterForeground();
    // Asks the server, unless a check is running: any reply closes the sheet and
    // reports "1" for code "200", else "0". A check lost in transport leaves the
    // payment unknown: it shows the client's text, reports nothing and leaves the
    // sheet open for the next check.
    void checkOrderWithOrderID(const std::string& orderId);

    // Percent-escapes everything but the unreserved URL characters (UTF-8).
    static std::string URLEncodedString(std::string_view text);
    // Replaces every percent escape by its character; "" when the text holds a bad
    // escape or the result is not UTF-8.
    static std::string URLDecodedString(std::string_view text);
    // The signed pay page address of this order for a pay type.
    std::string payURL(const std::string& payType) const;

    // The hidden web view's navigations: the WeChat check page is reloaded with the
    // server's redirect and referrer; WeChat links go to WeChat, Alipay links to
    // Alipay (rewritten to return to this application); other http and https pages
    // load; every other scheme is refused.
    void decidePolicyForNavigationAction(web::WebView& webView, const web::NavigationAction& action,
                                         std::function<void(web::NavigationActionPolicy)> decide) override;

    // Outlets.
    const std::string& order_id() const { return order_id_; }
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& payMoneyLabel() const { return payMoneyLabel_; }
    const std::shared_ptr<ui::Label>& name() const { return name_; }
    const std::shared_ptr<ui::Label>& payMoney() const { return payMoney_; }
    const std::shared_ptr<ui::Label>& payTipLabel() const { return payTipLabel_; }
    const std::shared_ptr<ui::ImageView>& leftImage() const { return leftImage_; }
    const std::shared_ptr<ui::ImageView>& rightImage() const { return rightImage_; }
    const std::shared_ptr<ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<ui::Label>& rightLabel() const { return rightLabel_; }
    const std::shared_ptr<ui::View>& line() const { return line_; }
    const std::shared_ptr<web::WebView>& wkWebView() const { return wkWebView_; }

private:
    VZJHPayView();
    // The parts of building that need the sheet's own shared pointer.
    void connect();
    void loadPayPage(const std::string& payType);
    void askWhetherPaid();
    void reloadCheckPage(web::WebView& webView, const net::Request& request, const std::string& unescaped);
    void openAlipayLink(const std::string& url);

    std::string order_id_;
    CoreLoginMark login_;
    PayBlock payBlock_;
    CloseBlock closeBlock_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> payMoneyLabel_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::Label> payMoney_;
    std::shared_ptr<ui::Label> payTipLabel_;
    std::shared_ptr<ui::ImageView> leftImage_;
    std::shared_ptr<ui::ImageView> rightImage_;
    std::shared_ptr<ui::Label> leftLabel_;
    std::shared_ptr<ui::Label> rightLabel_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<web::WebView> wkWebView_;
    // The bare controllers whose views carry the "paid?" alerts until answered.
    std::vector<std::shared_ptr<ui::ViewController>> askers_;
    base::NotificationCenter::Registration foregroundObserver_;
    // Set by dissmiss(): the sheet has closed, so it asks nothing more and a later
    // order check (the player answered "paid" more than once) reports nothing.
    bool dismissed_ = false;
    // An order check is in flight.
    bool checking_ = false;
};

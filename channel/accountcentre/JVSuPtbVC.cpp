/*
 * Lets the player choose an amount and a pay way, starts the payment and keeps the shown balance
 * current. The amount comes from priceBtn while a preset is chosen and otherwise from the text
 * field; nowBtn holds the pay way. doPay settles the amount into money, covers the screen with a
 * progress overlay and starts one of two flows, whose callbacks remove the overlay. Both flows
 * lead to paySuccess, which asks for the balance. Callbacks hold the screen weakly, so a closed
 * screen is left alone.
 */
#include "channel/accountcentre/JVSuPtbVC.h"

#include <algorithm>

#include "channel/accountcentre/JVSuAccountNibs.h"
#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVPayAPI.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVWebPayVC.h"
#include "channel/base/ReplyValue.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Pattern.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"

namespace {

const ui::Color kChosenBorder = ui::Color::fromHex("#6137E7");
const ui::Color kPlainBorder = ui::Color::fromHex("#DCDCDC");

// Gives null once the screen is gone. The unchecked cast holds because each weak pointer passed
// here was taken from a JVSuPtbVC.
std::shared_ptr<JVSuPtbVC> lockScreen(const std::weak_ptr<ui::ViewController>& weak) {
    return std::static_pointer_cast<JVSuPtbVC>(weak.lock());
}

}  // namespace

void JVSuPtbVC::loadView() {
    JVBaseVC::loadView();
    // Fills the outlets, which viewDidLoad then uses mostly without null checks.
    JVSuAccountNibs::JVSuPtbVC(*this);
}

void JVSuPtbVC::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    _initUI();
}

void JVSuPtbVC::_initUI() {
    setTitle(kTitle);
    if (titlelable) {
        titlelable->sizeToFit();
        navigationItem()->setTitleView(titlelable);  // placed again at its new size
    }
    // Tags 10 to 15 are the six amounts; the border of tag 10 matches the "10" set as the starting
    // choice below.
    for (int tag = kFirstPriceTag; tag < kFirstPriceTag + 6; ++tag) {
        if (auto button = priceView->viewWithTag(tag))
            button->layer().borderColor = tag == kFirstPriceTag ? kChosenBorder : kPlainBorder;
    }
    const std::string avatar = ReplyValue::text(dataDic, "avatar");
    auto placeholder = JVImage::sdkImageNamed("jv_noPic.png");
    if (ChannelStrings::isURL(avatar)) iconView->setImageURL(avatar, placeholder);
    else iconView->setImage(placeholder);
    nameL->setText(ShareVale::sharedInstance().userName().value_or(""));
    // Shows the opener's balance until the server's answer replaces it.
    ptbL->setText(ReplyValue::text(dataDic, "money"));
    nowBtn = alipayBtn;
    // In the order of the button tags: the button with tag 10 + n stands for entry n.
    pricesArr = {"10", "30", "50", "100", "500", "1000"};
    money = "10";
    priceBtn = std::dynamic_pointer_cast<ui::Button>(priceView->viewWithTag(kFirstPriceTag));
    // No payment has been made here; the call just asks for the current balance.
    paySuccess();
}

void JVSuPtbVC::viewWillLayoutSubviews() {
    JVBaseVC::viewWillLayoutSubviews();
    // Layout passes repeat, but the panels need their corners and shadows only once.
    if (isLayout) return;
    for (const auto& panel : {moneyView, aliView, wxView}) {
        panel->layer().cornerRadius = 5;
        panel->layer().shadowColor = ui::Color::rgb(230, 230, 230);
        panel->layer().shadowOpacity = 0.9;
        panel->layer().shadowRadius = 5;
        panel->layer().shadowOffset = {0, 0};
    }
    isLayout = true;
}

void JVSuPtbVC::toast(const std::optional<std::string>& message) { HVJMessage::showMessage(message, view()); }

void JVSuPtbVC::doSelectedPriceBtn(ui::Button& sender) {
    if (priceF->isFirstResponder()) priceF->resignFirstResponder();
    // Cleared even when the tapped preset is already the chosen one, so a typed text never stands
    // beside a chosen preset.
    if (!priceF->text().empty()) priceF->setText("");
    auto chosen = priceBtn.lock();
    if (chosen.get() == &sender) return;
    sender.layer().borderColor = kChosenBorder;
    sender.setNeedsDisplay();
    if (chosen) {
        chosen->layer().borderColor = kPlainBorder;
        chosen->setNeedsDisplay();
    }
    priceBtn = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    // Tag 12 gives index 2, the amount "50". A tag below 10 wraps to a huge index and fails the
    // check, as one above 15 does.
    const size_t index = static_cast<size_t>(sender.tag() - kFirstPriceTag);
    if (index < pricesArr.size()) money = pricesArr[index];
}

void JVSuPtbVC::textFieldDidBeginEditing(ui::TextField&) {
    if (auto chosen = priceBtn.lock()) {
        chosen->layer().borderColor = kPlainBorder;
        chosen->setNeedsDisplay();
    }
    // With no preset chosen, doPay reads the text field. Leaving the field empty therefore ends in
    // the bad amount message until a preset is tapped again.
    priceBtn.reset();
}

bool JVSuPtbVC::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void JVSuPtbVC::payTypeBtnClick(ui::Button& sender) {
    auto now = nowBtn.lock();
    // A second tap on the chosen way must stop here, or the button would be selected and then
    // deselected again.
    if (now.get() == &sender) return;
    sender.setSelected(true);
    if (now) now->setSelected(false);
    const bool alipay = &sender == alipayBtn.get();
    alipayIcon->setImage(JVImage::sdkImageNamed(alipay ? kSelectedMark : kNormalMark));
    wxIcon->setImage(JVImage::sdkImageNamed(alipay ? kNormalMark : kSelectedMark));
    nowBtn = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
}

std::optional<std::string> JVSuPtbVC::typedAmount(const std::string& text) {
    // Takes "12", "12." and ".5" but not an empty text, a sign, a space or a lone point. The code
    // below can thus rely on digits and at most one point.
    static const base::Pattern kAmount("[0-9]+(\\.[0-9]*)?|\\.[0-9]+");
    if (!kAmount.matchesWhole(text)) return std::nullopt;
    // Rounded half up to tenths on the decimal digits themselves, so that a long
    // amount keeps every digit and 12.35 pays 12.4.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // The amount as a count of tenths, without the point: "12.35" gives "123" and ".5" gives "05".
    std::string tenths = (whole.empty() ? "0" : whole) + (fraction.empty() ? '0' : fraction[0]);
    // The second decimal alone decides, since later digits cannot change a half-up rounding.
    if (fraction.size() > 1 && fraction[1] >= '5') {
        // Carries by hand: "9.96" starts as "99", both nines turn to 0 and a 1 goes in front,
        // giving "100", that is 10.0.
        size_t i = tenths.size();
        while (i > 0 && tenths[i - 1] == '9') tenths[--i] = '0';
        if (i == 0) tenths.insert(tenths.begin(), '1');
        else ++tenths[i - 1];
    }
    const size_t digit = tenths.find_first_not_of('0');
    // Only zeros are left, as for "0.04", so there is nothing to pay. "0.05" rounds up to 0.1 and
    // passes.
    if (digit == std::string::npos) return std::nullopt;
    const std::string units = tenths.substr(0, tenths.size() - 1);
    // Drops leading zeros: "007" becomes "7.0". When the units are all zeros the search finds
    // nothing, and the limit to units.size() leads to a single "0".
    const size_t lead = std::min(units.find_first_not_of('0'), units.size());
    return (lead == units.size() ? "0" : units.substr(lead)) + "." + tenths.back();
}

void JVSuPtbVC::doPay() {
    view()->endEditing(true);
    std::optional<std::string> amount;
    if (auto chosen = priceBtn.lock()) {
        // The preset goes out as written, "10", while a typed 10 becomes "10.0".
        const size_t index = static_cast<size_t>(chosen->tag() - kFirstPriceTag);
        if (index < pricesArr.size()) amount = pricesArr[index];
    } else {
        amount = typedAmount(priceF->text());
    }
    if (!amount) {
        toast(std::string(kBadAmount));
        return;
    }
    // Both payment methods read money, so it must be set before they start.
    money = *amount;
    ui::ProgressOverlay::showAddedTo(view(), true);
    // Any choice other than the Alipay button goes to WeChat.
    if (nowBtn.lock() == alipayBtn) payByAlipay();
    else payByWeChat();
}

// Works in two steps: the server first supplies the payment data, then the shared pay plug carries
// out the payment. The overlay covers just the first step.
void JVSuPtbVC::payByAlipay() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    JVPayAPI::doBuyPtbByAlipayWithMoney(
        money,
        [weak](const AlipayInfo& info) {
            auto self = lockScreen(weak);
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->view(), true);
            JVPayPlug& plug = JVPayPlug::sharedInstance();
            // The plug is shared, so the way and data of this payment are set before doPay is
            // called on it.
            plug.payWay = JVPayPlug::kAlipayApp;
            plug.alipayInfo = info;
            plug.doPay([weak](unsigned, const std::string& message, const std::optional<JVPayPlug::Error>&) {
                auto screen = lockScreen(weak);
                if (!screen) return;
                screen->toast(message);
                // The message text is the only sign of success used here, so kPaid has to match
                // the plug's wording exactly. Other messages are shown without asking for the
                // balance.
                if (message == kPaid) screen->paySuccess();
            });
        },
        [weak](const std::optional<std::string>& message) {
            auto self = lockScreen(weak);
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->view(), true);
            self->toast(message);
        });
}

// The server answers with an address, which is opened in a web page pushed over this screen. A
// missing address is passed on as an empty one.
void JVSuPtbVC::payByWeChat() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    JVPayAPI::doBuyPtbByWxWithMoney(
        money,
        [weak](const NotifyServer& reply) {
            auto self = lockScreen(weak);
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->view(), true);
            auto page = std::make_shared<JVWebPayVC>();
            page->url = reply.url.value_or("");
            page->isGFWXH5 = true;
            page->navigationItem()->setTitle("微信支付");
            // The page arrives as a parameter instead of being captured, since a captured
            // shared_ptr would make the page keep itself alive. It is popped even when this screen
            // is gone. The callback carries no result, so the balance is asked for whether or not
            // the player paid.
            page->webViewCallBack = [weak](JVWebPayVC& shown) {
                if (auto navigation = shown.navigationController()) navigation->popViewControllerAnimated(true);
                if (auto screen = lockScreen(weak)) screen->paySuccess();
            };
            if (auto navigation = self->navigationController()) navigation->pushViewController(page, true);
        },
        [weak](const std::optional<std::string>& message) {
            auto self = lockScreen(weak);
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->view(), true);
            self->toast(message);
        });
}

void JVSuPtbVC::paySuccess() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The weak pointer lets the screen close before the queued turn, in which case no request is
    // sent.
    base::Dispatch::main().async([weak] {
        if (auto self = lockScreen(weak)) self->doCheckPtb();
    });
}

void JVSuPtbVC::doCheckPtb() {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.appID(), "z");
    RequestFields::setObjectForOPField(params, state.userName(), "b");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // A failed request or a reply without success changes nothing, so the last balance stays on
    // screen and no message appears.
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kTtbpayGetTTB, params,
        [weak](const std::optional<base::Value>& reply) {
            auto self = lockScreen(weak);
            if (!self || !ReplyEnvelope::succeeded(reply, ReplyEnvelope::kLetterStatus)) return;
            // A successful reply without "b" shows an empty balance and passes the same empty text
            // to doRefreshBlock.
            const std::string balance = ReplyEnvelope::text(reply, "b").value_or("");
            self->ptbL->setText(balance);
            if (self->doRefreshBlock) self->doRefreshBlock(balance);
        },
        [](const ChannelError&) {});
}

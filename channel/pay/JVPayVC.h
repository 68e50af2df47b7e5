#pragma once

#include <memory>
#include <optional>
#include <string>

#include "channel/base/JVBaseVC.h"
#include "channel/pay/JVPayNoticeView.h"
#include "channel/pay/JVPayReport.h"
#include "channel/pay/JVPayValues.h"
#include "platform/base/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace base {
class TimerSource;
}
namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui
class JVCouponsModel;

// The channel SDK's pay centre for one order of the game: the product and its
// price, the pay ways the channel server offers with the player's balances, the
// subsidy programme and a voucher, the amount to pay under each discount; the pay
// button creates the channel order of the chosen way and follows the payment
// (balance answer, Alipay app, WeChat page with a status poll every 2 s) to one
// report through the blocks received at opening. One order per centre: the centre
// holds its order's pay values, and an order that arrives while a centre is open
// is refused. Every payment reports at most once; closing the centre stops its
// status poll and reports nothing itself, but a balance payment answered or an
// Alipay result returned after the close still reports. The end of the channel
// login closes the centre, and after it nothing of its payments reports (the
// answers of its requests reach no block). Main queue.
class JVPayVC : public JVBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kTitle[] = "充值中心";
    static constexpr char kBadAmount[] = "金额格式异常";
    static constexpr double kPollInterval = 2;
    static constexpr int kPollCount = 30;
    static constexpr char kNotNotified[] = "无法通知服务器";
    static constexpr char kOrderNotCreated[] = "3";

    // Opens the centre for one order (amount in yuan as a decimal text) of the
    // channel login in place, which its end closes. An order the centre cannot take
    // is refused as one the channel could not create, before anything is asked of
    // the server or the floating button hides: an amount that is not a plain
    // decimal with a toast and the failure block's kBadAmount and kOrderNotCreated;
    // one that comes while no channel login is in place (its login has ended),
    // while another centre is open (which stays as it is) or that the top window
    // cannot show a centre for (no root screen, a presentation the platform
    // refuses) with kNotNotified and kOrderNotCreated. The centre is presented over
    // whatever the top window shows in front (HVJWindowManager::frontScreen), the
    // account centre included.
    static void loadToPayVCWithroleid(const std::string& roleId, const std::string& serviceId,
                                      const std::string& aliPayMoney, const std::string& cpExtend,
                                      const std::string& productName, const std::string& productDesc,
                                      JVPayValues::Success success, JVPayValues::Failure faild);
    // The centre on screen (opened and not yet closed), if any.
    static std::shared_ptr<JVPayVC> openCentre();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    bool shouldAutorotate() const override { return false; }

    void initUI();
    // The pay-way list request.
    void loadData();
    void setPayViewWithPayStyle(long code, bool isSupprotBillion);
    void setLinePrice(const std::string& text);
    void doBillionBtnClick();
    void goToCoupons();
    // A voucher chosen in the picker; one that cannot be chosen
    // (JVCouponsModel::isUsable) is not taken and changes nothing.
    void chooseCoupon(const JVCouponsModel& model);
    // The pay button: one channel order per tap, by the selected way.
    void doPay();
    void popAction() override;
    // Closes the centre with its pages, picker and notice at once, reporting
    // nothing and leaving the floating button as it is: the end of the login the
    // order belongs to.
    void close();

    // The status poll of a WeChat payment; pause() stops it.
    void loadTimer();
    void pause();
    bool isPolling() const;
    void payWithFree();

    // Table.
    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The values of this centre's order.
    JVPayValues payValues;
    std::shared_ptr<ui::TableView> tableView;
    double tableViewH = 0;
    base::Value dataSource = base::Value::array();
    std::shared_ptr<ui::Button> couponBtn;
    std::shared_ptr<ui::Button> payBtn;
    long payStyle = 0;
    long selectedIndex = 0;
    std::shared_ptr<ui::Label> productNameL;
    std::shared_ptr<ui::Label> moneyL;
    std::shared_ptr<ui::Label> realMoneyL;
    std::shared_ptr<ui::Label> discountL;
    double djq = 0;
    double ptb = 0;
    double xin = 0;
    double discount = 1.0;
    std::shared_ptr<ui::View> billionView;
    double billionViewH = 0;
    std::shared_ptr<ui::Button> billionBtn;
    std::shared_ptr<ui::Label> billionShowL;
    double billionDiscount = 1.0;
    bool isBillionSupportCoupon = false;
    double finalDiscount = 1.0;
    bool isShowCoupon = true;

    // Made on first use.
    std::shared_ptr<JVPayNoticeView> noticeView();
    std::shared_ptr<ui::View> coverView();

private:
    std::shared_ptr<JVPayVC> self();
    const base::Value* selectedRow() const;
    void showNotice();
    void goToBalancePay(long code);
    void goToAlipayAppPayWithUrl(const std::string& path);
    void goToGFWxPayWithUrl(const std::string& path);
    // An app order refused or lost: one that needs no payment (by its code) ends
    // paid, any other says the server's message and cannot notify the server.
    void orderRequestFailed(const std::string& message, const std::optional<std::string>& code);
    void finishFromNotice(const std::optional<JVPayNoticeView::Error>& error, const std::string& status);
    void openBoxApp();
    // A new payment: the pay button is disabled and its report made.
    std::shared_ptr<JVPayReport> startPayment();
    void toast(const std::optional<std::string>& text);

    std::shared_ptr<ui::Label> couponTitleL;
    std::shared_ptr<JVPayNoticeView> noticeView_;
    std::shared_ptr<ui::View> coverView_;
    std::shared_ptr<base::TimerSource> timer;
    // The report of the current payment; a new pay tap starts a new payment.
    std::shared_ptr<JVPayReport> report_;
    bool closed = false;
};

/*
 * Takes one order from the game through the choice of pay way, discount and voucher to a payment.
 * The entry method checks the order and presents the centre, loadData fetches the ways and
 * factors, and setPayViewWithPayStyle and chooseCoupon keep payValues.payAmount and the shown
 * price in step. doPay sends the choice to a balance, Alipay or WeChat method, each of which
 * begins with startPayment to lock the button and make the report. Balance answers report at once,
 * while the app payments normally end in a notice whose buttons report. The closed flag tells late
 * answers that the screen is finished.
 */
#include "channel/pay/JVPayVC.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/HVJWindowManager.h"
#include "channel/base/JVBaseNav.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVPayAPI.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ReplyValue.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/pay/JVCouponsModel.h"
#include "channel/pay/JVCouponsVC.h"
#include "channel/pay/JVPayAmounts.h"
#include "channel/pay/JVPayCell.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVWebPayVC.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"
#include "platform/base/TimerSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

constexpr char kChooseCoupon[] = "选择抵扣券";
// This title is also a marker: setPayViewWithPayStyle compares the button's title with it to learn
// that vouchers had been barred.
constexpr char kNoCoupon[] = "不可使用";
constexpr char kPaid[] = "支付成功";
constexpr char kNotPaid[] = "支付失败";
constexpr char kPaying[] = "支付中...";
// The code of a payment the pay-result notice closed unpaid.
constexpr char kClosedUnpaid[] = "1";
const ui::Color kChooseColour = ui::Color::rgb(0x61, 0x37, 0xE7);
const ui::Color kNoCouponColour = ui::Color::rgb(0x96, 0x96, 0x96);

// No row or no code gives 0, for which doPay starts nothing.
long codeOf(const base::Value* row) {
    const base::Value* code = row ? base::find(*row, "z") : nullptr;
    return code ? static_cast<long>(base::integerValue(*code)) : 0;
}

// Accepts a boolean, a non-zero number or a text that base::boolValue takes as true; missing, null
// and containers are false.
bool truth(const base::Value* value) {
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return base::doubleValue(*value) != 0;
    return value->is_string() && base::boolValue(value->get_ref<const std::string&>());
}

// A value the login state lacks is left out of the request.
void put(base::Value& params, const char* key, const std::optional<std::string>& value) {
    if (value) params[key] = *value;
}

// The centre on screen, one for the process.
struct OpenPayCentre {
    // Held weakly, so the slot does not keep a finished centre alive.
    std::weak_ptr<JVPayVC> centre;
};

std::weak_ptr<JVPayVC>& openCentreSlot() {
    return base::Registry::instance<OpenPayCentre>([] { return std::make_shared<OpenPayCentre>(); }).centre;
}

std::shared_ptr<ui::Label> label(double size, const ui::Color& colour) {
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::systemFont(size));
    made->setTextColor(colour);
    return made;
}

}  // namespace

void JVPayVC::loadToPayVCWithroleid(const std::string& roleId, const std::string& serviceId,
                                    const std::string& aliPayMoney, const std::string& cpExtend,
                                    const std::string& productName, const std::string& productDesc,
                                    JVPayValues::Success success, JVPayValues::Failure faild) {
    // An order the centre cannot take is answered as one the channel did not
    // create, so that the game never waits for an answer that cannot come. An
    // order of a login the channel no longer holds is no one's to pay here.
    if (!ShareVale::sharedInstance().isLoggedIn()) {
        base::log("no channel login: the order is refused");
        if (faild) faild(kNotNotified, kOrderNotCreated, aliPayMoney);
        return;
    }
    if (!JVPayAmounts::isPlainAmount(aliPayMoney)) {
        HVJMessage::showMessage(std::string(kBadAmount));
        if (faild) faild(kBadAmount, kOrderNotCreated, aliPayMoney);
        return;
    }
    if (openCentre()) {
        // The open centre keeps its own order; this one is not created.
        base::log("a pay centre is open: the new order is refused");
        if (faild) faild(kNotNotified, kOrderNotCreated, aliPayMoney);
        return;
    }
    auto centre = std::make_shared<JVPayVC>();
    JVPayValues& values = centre->payValues;
    values.roleId = roleId;
    values.serverId = serviceId;
    values.orderAmount = aliPayMoney;
    // The three amounts start equal. Later voucherAmount is the order less the voucher, and
    // payAmount is that times the discount factor: an order of 100 with a voucher of 10 and a
    // factor of 0.9 goes to 90 and then 81.
    values.voucherAmount = aliPayMoney;
    values.payAmount = aliPayMoney;
    values.cpExtend = cpExtend;
    values.productName = productName;
    values.productDesc = productDesc;
    values.success = std::move(success);
    values.failure = std::move(faild);
    // The mark ties the order to the present login; JVPayReport checks it before it passes an
    // outcome on.
    values.login = ShareVale::sharedInstance().login().mark();
    auto navigation = std::make_shared<JVBaseNav>();
    navigation->initWithRootViewController(centre);
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    // Entered before presenting, so an order placed while the screen comes up already finds this
    // centre open.
    openCentreSlot() = centre;
    // The centre goes over whatever shows (the account centre, an alert). One the
    // window cannot show (no root screen, a presentation the platform refuses)
    // would never answer: the order is refused instead.
    if (auto presenter = HVJWindowManager::frontScreen()) presenter->presentViewController(navigation, true);
    if (!navigation->presentingViewController()) {
        base::log("no screen to present the pay centre from: the order is refused");
        openCentreSlot().reset();
        // The failure block was moved into payValues above, so this refusal has to call it from
        // there.
        if (values.failure) values.failure(kNotNotified, kOrderNotCreated, aliPayMoney);
        return;
    }
    // Hidden only once the centre is known to be on screen, so that a refused order leaves the
    // button as it was. popAction brings it back.
    HVJHelperBtn::hide();
    // The centre pays for an order of this login: its end closes it unreported.
    std::weak_ptr<JVPayVC> closing = centre;
    ShareVale::sharedInstance().login().closeAtEnd(centre, [closing] {
        if (auto shown = closing.lock()) shown->close();
    });
}

// A centre marked closed no longer counts, even if something still holds it, so a new order can
// open while the old screen is going away.
std::shared_ptr<JVPayVC> JVPayVC::openCentre() {
    auto centre = openCentreSlot().lock();
    return centre && !centre->closed ? centre : nullptr;
}

std::shared_ptr<JVPayVC> JVPayVC::self() { return std::static_pointer_cast<JVPayVC>(shared_from_this()); }

// The views come first because initUI and the reply to loadData write into them, and the request
// goes out last.
void JVPayVC::viewDidLoad() {
    JVBaseVC::viewDidLoad();
    SetBarTitleViewWithTitle(kTitle, JVImage::sdkImageNamed("qel_pay_titleIcon.png"));
    auto root = view();
    root->setBackgroundColor(ui::Color::rgb(250, 250, 250));

    productNameL = label(16, ui::Color::rgb(51, 51, 51));
    moneyL = label(13, ui::Color::rgb(150, 150, 150));
    realMoneyL = label(22, ui::Color::rgb(255, 80, 60));
    realMoneyL->setFont(ui::Font::boldSystemFont(22));
    discountL = label(13, ui::Color::rgb(255, 80, 60));

    billionView = std::make_shared<ui::View>();
    billionView->setBackgroundColor(ui::Color::rgb(255, 244, 230));
    // The band gets the height billionViewH, which is 0 when the server runs no subsidy; clipping
    // then hides the button and text inside it.
    billionView->setClipsToBounds(true);
    billionBtn = std::make_shared<ui::Button>();
    billionBtn->setImage(JVImage::sdkImageNamed("jv_check_off.png"));
    billionBtn->setImage(JVImage::sdkImageNamed("jv_check_on.png"), ui::kControlStateSelected);
    billionBtn->setTitle(" 百亿补贴");
    billionBtn->setTitleColor(ui::Color::rgb(230, 90, 20));
    billionBtn->titleLabel()->setFont(ui::Font::boldSystemFont(14));
    billionShowL = label(13, ui::Color::rgb(230, 90, 20));
    billionView->addSubview(billionBtn);
    billionView->addSubview(billionShowL);

    couponTitleL = label(14, ui::Color::rgb(51, 51, 51));
    couponTitleL->setText("抵扣券");
    couponBtn = std::make_shared<ui::Button>();
    couponBtn->setTitle(kChooseCoupon);
    couponBtn->setTitleColor(kChooseColour);
    couponBtn->titleLabel()->setFont(ui::Font::systemFont(14));

    tableView = std::make_shared<ui::TableView>();
    tableView->registerClass(
        [](ui::TableViewCell::Style style, const std::string& id) { return std::make_shared<JVPayCell>(style, id); },
        JVPayCell::kReuseIdentifier);
    tableView->setRowHeight(JVPayCell::kRowHeight);
    tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView->setBackgroundColor(ui::Color::white());
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self()));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));

    payBtn = std::make_shared<ui::Button>();
    payBtn->setTitle("立即支付");
    payBtn->setTitleColor(ui::Color::white());
    payBtn->setBackgroundColor(kChooseColour, ui::kControlStateNormal);
    payBtn->setBackgroundColor(ui::Color::rgb(170, 170, 170), ui::kControlStateDisabled);
    payBtn->titleLabel()->setFont(ui::Font::boldSystemFont(17));
    payBtn->layer().cornerRadius = 5;
    payBtn->setClipsToBounds(true);

    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             productNameL, moneyL, realMoneyL, discountL, billionView, couponTitleL, couponBtn, tableView, payBtn})
        root->addSubview(part);

    // The centre owns the buttons and they own these blocks, so a strong capture would form a
    // cycle.
    std::weak_ptr<JVPayVC> weak = self();
    billionBtn->addTarget(
        [weak](ui::Control&) {
            if (auto centre = weak.lock()) centre->doBillionBtnClick();
        },
        ui::kControlEventTouchUpInside);
    couponBtn->addTarget(
        [weak](ui::Control&) {
            if (auto centre = weak.lock()) centre->goToCoupons();
        },
        ui::kControlEventTouchUpInside);
    payBtn->addTarget(
        [weak](ui::Control&) {
            if (auto centre = weak.lock()) centre->doPay();
        },
        ui::kControlEventTouchUpInside);

    // A factor of 1.0 charges the full price. Both are set before initUI, which multiplies by
    // discount while the server's factors are still on their way.
    discount = 1.0;
    billionDiscount = 1.0;
    initUI();
    loadData();
}

void JVPayVC::viewDidLayoutSubviews() {
    JVBaseVC::viewDidLayoutSubviews();
    const ui::Rect area = safeAreaLayoutGuideFrame();
    // A wide area puts the order on the left 45 percent and the list beside it; a tall one stacks
    // them. At 800 by 360 the order part is 360 wide and the list 425.
    const bool wide = area.width() > area.height();
    const double margin = 15;
    const double infoWidth = wide ? area.width() * 0.45 : area.width();
    double y = area.minY() + 12;
    const double x = area.minX() + margin;
    const double width = infoWidth - 2 * margin;
    productNameL->setFrame({x, y, width, 22});
    y += 28;
    // The price is measured first because the discount label starts 6 points after its end. Code
    // that changes the price text therefore has to ask for a new layout.
    realMoneyL->sizeToFit();
    realMoneyL->setFrame({x, y, realMoneyL->frame().width(), 30});
    discountL->sizeToFit();
    discountL->setFrame({realMoneyL->frame().maxX() + 6, y + 6, discountL->frame().width(), 20});
    y += 32;
    moneyL->setFrame({x, y, width, 18});
    y += 26;
    billionView->setFrame({area.minX(), y, infoWidth, billionViewH});
    billionBtn->setFrame({margin, 0, 110, billionViewH});
    billionShowL->setFrame({margin + 116, 0, infoWidth - margin * 2 - 116, billionViewH});
    // Without a subsidy the band adds nothing but this gap, and the voucher row moves up.
    y += billionViewH + 8;
    couponTitleL->setFrame({x, y, 60, 30});
    couponBtn->setFrame({x + 60, y, width - 60, 30});
    y += 40;
    if (wide) {
        const double listX = area.minX() + infoWidth;
        tableView->setFrame({listX, area.minY() + 12, area.maxX() - listX - margin, tableViewH});
        // The button sits 56 points above the lower edge, but not higher than the end of the
        // voucher row on a low screen.
        payBtn->setFrame({x, std::max(y, area.maxY() - 56), width, 44});
    } else {
        tableView->setFrame({area.minX(), y, area.width(), tableViewH});
        payBtn->setFrame({x, y + tableViewH + 20, width, 44});
    }
}

// Shows the price under the general discount, before a pay way counts. It runs once at full price
// and again with the server's factor: an order of 100 at 0.85 shows 85 and "8.5折", the label
// giving the tenths that are paid.
void JVPayVC::initUI() {
    JVPayValues& shared = payValues;
    productNameL->setText(shared.productName);
    moneyL->setText(base::format("%@元", shared.orderAmount));
    shared.payAmount = JVPayAmounts::times(shared.orderAmount, discount);
    realMoneyL->setText(base::format("%@元", shared.payAmount));
    discountL->setText(base::format("（%.1f折）", discount * 10));
}

void JVPayVC::loadData() {
    auto root = view();
    ui::ProgressOverlay::showAddedTo(root, true);
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    put(params, "zz", state.userName());
    put(params, "z", state.appID());
    put(params, "b", state.gameID());
    put(params, "bb", state.chanelid());
    std::weak_ptr<JVPayVC> weak = self();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kPayBillionGetPayWayios, params,
        [weak](const std::optional<base::Value>& reply) {
            auto centre = weak.lock();
            if (!centre) return;
            base::logf("结果 = %@", reply ? base::describe(*reply) : std::string("(null)"));
            // Taken down before the checks, so that none of the early returns leaves the overlay
            // on screen.
            ui::ProgressOverlay::hideForView(centre->view(), true);
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                // A centre without pay ways says why, in the server's words when it gave any.
                centre->toast(ReplyEnvelope::refusalText(reply, "msg"));
                return;
            }
            const base::Value* data = base::find(*reply, "data");
            if (!data || !data->is_array()) {
                centre->toast(std::string("数据格式错误"));
                return;
            }
            // The rows stay as the server sent them; the cells and the selection read their keys
            // when needed.
            centre->dataSource = *data;
            // A balance that is no amount reads 0; a factor that is no discount
            // charges the full amount.
            centre->djq = ReplyValue::amount(*reply, "djq").value_or(0);
            centre->ptb = ReplyValue::amount(*reply, "ttb").value_or(0);
            centre->xin = ReplyValue::amount(*reply, "starcoin").value_or(0);
            centre->discount = ReplyValue::factor(*reply, "discount");
            centre->billionDiscount = ReplyValue::factor(*reply, "b_discount");
            const bool billion = truth(base::find(*reply, "billion"));
            // The height doubles as the switch for the subsidy band: 42 shows it and 0 folds it
            // away.
            centre->billionViewH = billion ? 42 : 0;
            centre->isBillionSupportCoupon = truth(base::find(*reply, "coupon"));
            // The factor is the share still paid, so 0.8 is shown as 20% off.
            centre->billionShowL->setText(base::format("优惠%.f%%", (1 - centre->billionDiscount) * 100));
            centre->tableView->reloadData();
            // The table is given the height of its whole list: 4 ways make 200 points. The layout
            // asked for below uses this value.
            centre->tableViewH = static_cast<double>(centre->dataSource.size()) * JVPayCell::kRowHeight;
            centre->initUI();
            centre->view()->setNeedsLayout();
            // The first way is selected on a later turn of the main queue, after the reload above.
            // Index and price are set here directly rather than through didSelectRowAtIndexPath.
            base::Dispatch::main().async([weak, billion] {
                auto self = weak.lock();
                if (!self || self->dataSource.empty()) return;
                self->selectedIndex = 0;
                self->tableView->selectRowAtIndexPath({0, 0}, true, ui::TableView::ScrollPosition::None);
                const base::Value& first = self->dataSource[0];
                self->setPayViewWithPayStyle(codeOf(&first), truth(base::find(first, "c")));
                // Starts a running subsidy ticked, since the click turns the unticked box on. If
                // the first way does not take part, the click shows its message instead and the
                // box stays off.
                if (billion) self->doBillionBtnClick();
            });
        },
        [weak](const ChannelError&) {
            auto centre = weak.lock();
            if (!centre) return;
            ui::ProgressOverlay::hideForView(centre->view(), true);
            centre->toast(std::string(ReplyEnvelope::kServerError));
        });
}

// Gives null when the index lies outside the list, as with an empty one, so callers must check.
// The pointer leads into dataSource and is good only until that list is replaced.
const base::Value* JVPayVC::selectedRow() const {
    if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= dataSource.size()) return nullptr;
    return &dataSource[static_cast<size_t>(selectedIndex)];
}

long JVPayVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVPayVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVPayCell>(table.dequeueReusableCell(JVPayCell::kReuseIdentifier, indexPath));
    const size_t row = static_cast<size_t>(indexPath.row);
    const base::Value& dic = dataSource[row];
    // Goes first because it decides whether the balance label shows; the switch then writes the
    // text.
    cell->setDic(dic);
    switch (codeOf(&dic)) {
        case 1: cell->moneyL->setText(base::format("（余额:%@平台币）", ReplyValue::whole(ptb))); break;
        case 4: cell->moneyL->setText(base::format("（余额:%@元）", ReplyValue::whole(djq))); break;
        case 10: cell->moneyL->setText(base::format("（余额:%@元）", ReplyValue::whole(xin))); break;
        // Clears the balance a reused cell may still carry from another way.
        default: cell->moneyL->setText(""); break;
    }
    // The separator is dropped under the last row and has to be set on each use, as cells are
    // reused.
    cell->line->setHidden(row + 1 == dataSource.size());
    return cell;
}

void JVPayVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Stored before selectedRow is asked, which looks the row up by this index.
    selectedIndex = indexPath.row;
    const base::Value* row = selectedRow();
    if (row) setPayViewWithPayStyle(codeOf(row), truth(base::find(*row, "c")));
}

void JVPayVC::doBillionBtnClick() {
    const base::Value* row = selectedRow();
    // With no way selected, or a "c" that does not read as 1, the tick stays as it is and the
    // player is told why.
    if (!row || base::integerValue(base::find(*row, "c") ? *base::find(*row, "c") : base::Value()) != 1) {
        toast(std::string("当前支付不支持百亿补贴"));
        return;
    }
    // The tick has to change before the call below, which reads it to pick the factor.
    billionBtn->setSelected(!billionBtn->isSelected());
    setPayViewWithPayStyle(codeOf(row), true);
}

// Works out factor, voucher permission and price for a pay way. The amount is always rebuilt from
// voucherAmount, not from the last payAmount, so going back and forth between ways does not pile
// one discount on another.
void JVPayVC::setPayViewWithPayStyle(long code, bool isSupprotBillion) {
    JVPayValues& shared = payValues;
    payStyle = code;
    // Moving to a way outside the subsidy unticks the box, and this comes first because the choice
    // of factor below reads the tick.
    if (!isSupprotBillion && billionBtn->isSelected()) {
        toast(std::string("该支付不支持百亿补贴"));
        billionBtn->setSelected(false);
    }
    bool vouchersAllowed = true;
    if (isSupprotBillion && billionBtn->isSelected()) {
        finalDiscount = billionDiscount;
        // The server decides whether a voucher may be combined with the subsidy. If not, a voucher
        // already chosen is dropped and voucherAmount returns to the full order, so that the price
        // below no longer contains its deduction.
        if (isBillionSupportCoupon) {
            isShowCoupon = true;
        } else {
            isShowCoupon = false;
            couponBtn->setTitle(kNoCoupon);
            couponBtn->setTitleColor(kNoCouponColour);
            shared.voucherId.reset();
            shared.voucherAmount = shared.orderAmount;
            vouchersAllowed = false;
        }
    } else {
        isShowCoupon = true;
        finalDiscount = discount;
    }
    // Brings the prompt back once vouchers are allowed again. A chosen voucher keeps its own
    // title, because then voucherId is set.
    if (vouchersAllowed && !shared.voucherId && couponBtn->title(ui::kControlStateNormal) == kNoCoupon) {
        couponBtn->setTitle(kChooseCoupon);
        couponBtn->setTitleColor(kChooseColour);
    }
    shared.payAmount = JVPayAmounts::times(shared.voucherAmount, finalDiscount);
    std::string linePrice = base::format("%@元", shared.orderAmount);
    std::string payText = base::format("%@元", shared.payAmount);
    // Each kind of way shows what it will charge. For an order of 100 and a payAmount of 85.55,
    // code 1 shows 856 coins beside a struck-out 1000, codes 4 and 10 show 86 yuan, and the rest
    // show 85.55.
    if (code == 1) {
        linePrice = base::format(
            "%.f平台币", base::doubleValue(ChannelStrings::calculateMoney(shared.orderAmount, "10", "*")));
        payText = base::format("%d平台币", JVPayAmounts::coinsUp(shared.payAmount));
    } else if (code == 4 || code == 10) {
        payText = base::format("%d元", JVPayAmounts::wholeUp(shared.payAmount));
    }
    realMoneyL->setText(payText);
    discountL->setText(base::format("（%.1f折）", finalDiscount * 10));
    setLinePrice(linePrice);
    // The new price can be wider or narrower, and the discount label is placed after it.
    view()->setNeedsLayout();
}

void JVPayVC::setLinePrice(const std::string& text) {
    moneyL->setAttributedText(ui::AttributedString(text, ui::TextAttributes().withStrikethrough()));
}

void JVPayVC::goToCoupons() {
    // False while a ticked subsidy rules vouchers out, as set by setPayViewWithPayStyle.
    if (!isShowCoupon) {
        toast(std::string("百亿补贴不支持抵扣券"));
        return;
    }
    const base::Value* row = selectedRow();
    // chooseCoupon multiplies by this factor, so it is settled from the tick and the selected way
    // before the picker opens.
    finalDiscount = billionBtn->isSelected() && row && truth(base::find(*row, "c")) ? billionDiscount : discount;
    auto picker = std::make_shared<JVCouponsVC>();
    // The vouchers are asked for by the undiscounted order amount, so changing the discount does
    // not change which amount the server judges them by.
    picker->money = payValues.orderAmount;
    std::weak_ptr<JVPayVC> weak = self();
    // The picker holds this block and may outlast the centre, so it reaches back weakly.
    picker->couponsBlock = [weak](const JVCouponsModel& model) {
        if (auto centre = weak.lock()) centre->chooseCoupon(model);
    };
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
    picker->setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
    presentViewController(picker, true);
}

void JVPayVC::chooseCoupon(const JVCouponsModel& model) {
    // A voucher the picker would not offer (not marked usable, a value that is no
    // amount, an id that cannot be sent) is not chosen: the amount stays as it was
    // and the order goes without a voucher.
    if (!model.isUsable()) return;
    JVPayValues& shared = payValues;
    shared.voucherId = model.cid;
    couponBtn->setTitle(base::format("满%@减%@", model.pay_money, model.coupon_money));
    // The voucher comes off before the discount: an order of 100 with a voucher of 30 and a factor
    // of 0.9 costs 63, where the reverse order would give 60. A voucher worth more than the order
    // brings the amount to 0.
    shared.voucherAmount = JVPayAmounts::minusFloored(shared.orderAmount, model.coupon_money);
    shared.payAmount = JVPayAmounts::notBelowZero(JVPayAmounts::times(shared.voucherAmount, finalDiscount));
    // The amount shown is the amount charged: whole coins, whole yuan for the
    // balance ways, the exact amount for the payment apps.
    if (payStyle == 1) {
        realMoneyL->setText(base::format("%d平台币", JVPayAmounts::coinsUp(shared.payAmount)));
    } else if (payStyle == 4 || payStyle == 10) {
        realMoneyL->setText(base::format("%d元", JVPayAmounts::wholeUp(shared.payAmount)));
    } else {
        realMoneyL->setText(base::format("%@元", shared.payAmount));
    }
    view()->setNeedsLayout();
}

void JVPayVC::doPay() {
    // A disabled button means that a payment is already under way; startPayment disables it, and a
    // failed attempt enables it again.
    if (!payBtn->isEnabled() || closed) return;
    switch (payStyle) {
        case 1:
        case 4:
        case 10: goToBalancePay(payStyle); break;
        // Codes 5 and 31 differ only in the server path, and so do 6 and 32.
        case 5: goToAlipayAppPayWithUrl(ChannelPaths::kAlipayappBillionApppay); break;
        case 31: goToAlipayAppPayWithUrl(ChannelPaths::kAlipayappotherBillionApppay); break;
        case 6: goToGFWxPayWithUrl(ChannelPaths::kWxh5BillionH5pay); break;
        case 32: goToGFWxPayWithUrl(ChannelPaths::kWxh5otherBillionH5pay); break;
        // An unlisted code starts nothing, and the button stays enabled because startPayment has
        // not run.
        default: break;
    }
}

void JVPayVC::goToBalancePay(long code) {
    // Both answer blocks share this report, which therefore lives on after the centre and still
    // reaches the game.
    auto report = startPayment();
    const JVPayValues& shared = payValues;
    const std::string sb = billionBtn->isSelected() ? "1" : "0";
    const std::string rate = base::format("%.2f", finalDiscount);
    std::weak_ptr<JVPayVC> weak = self();
    // The server's answer is the payment's outcome: it reaches the game even when
    // the player closed the centre while the request was in flight.
    auto success = [weak, report](const JVBaseResponse& model) {
        report->succeeded(model.mesage.value_or(""));
        auto centre = weak.lock();
        // The closed check keeps a screen the player has already left from being popped a second
        // time.
        if (centre && !centre->closed) centre->popAction();
    };
    auto failed = [weak, report](const std::string& message, const std::optional<std::string>& status) {
        auto centre = weak.lock();
        // After a failure the centre stays open with the button enabled. Another attempt gets a
        // fresh report, since this one is used up by the call below.
        if (centre && !centre->closed) {
            centre->toast(message);
            centre->payBtn->setEnabled(true);
        }
        report->failed(message, status.value_or(""));
    };
    if (code == 1) {
        // Platform coins are sent as whole numbers for both amounts: an order of 100 goes as
        // "1000" and a payAmount of 85.55 as "856".
        JVPayAPI::doPtbPayWithMoney(base::format("%d", JVPayAmounts::coinsUp(shared.orderAmount)),
                                    base::format("%d", JVPayAmounts::coinsUp(shared.payAmount)), shared.voucherId, sb,
                                    ChannelStrings::getOrderNumber(), rate, shared.roleId, shared.serverId,
                                    shared.productName, shared.productDesc, shared.cpExtend, success, failed);
        return;
    }
    // The same rounding as in the price label, so the server is asked for the sum the player sees.
    const std::string realMoney = base::format("%d", JVPayAmounts::wholeUp(shared.payAmount));
    // The two calls take the same arguments, so a pointer picks between them. Only 4 and 10 get
    // here, because doPay passes 1, 4 or 10 and 1 has returned above.
    auto call = code == 4 ? &JVPayAPI::doDjqPayWithMoney : &JVPayAPI::doStarsPayWithMoney;
    call(shared.orderAmount, realMoney, shared.voucherId, sb, rate, shared.roleId, shared.serverId, shared.productName,
         shared.productDesc, shared.cpExtend, success, failed);
}

// Pays in two steps: the server first creates and signs the order, then JVPayPlug hands it to the
// Alipay app and waits for the result.
void JVPayVC::goToAlipayAppPayWithUrl(const std::string& path) {
    auto report = startPayment();
    const JVPayValues& shared = payValues;
    std::weak_ptr<JVPayVC> weak = self();
    JVPayAPI::doAlipayAppPayWithMoney(
        shared.orderAmount, shared.payAmount, shared.voucherId, billionBtn->isSelected() ? "1" : "0",
        ChannelStrings::getOrderNumber(), base::format("%.2f", finalDiscount), shared.roleId, shared.serverId,
        shared.productName, shared.productDesc, shared.cpExtend, path,
        [weak, report](const AlipayInfo& info) {
            // The Alipay app is not opened for a centre that is closed by the time the order
            // arrives.
            if (!weak.lock() || weak.lock()->closed) return;
            JVPayPlug& plug = JVPayPlug::sharedInstance();
            // Order and pay way must be in place before doPay, which acts on them immediately.
            plug.alipayInfo = info;
            plug.payWay = JVPayPlug::kAlipayApp;
            // The block owns the report but not the centre, so a result that comes after closing
            // still finds its way to the game.
            plug.doPay([weak, report](unsigned, const std::string& message,
                                      const std::optional<JVPayPlug::Error>& error) {
                auto centre = weak.lock();
                if (!centre || centre->closed) {
                    // The player closed the centre while the Alipay app was paying:
                    // the game hears the result as the notice would have reported it.
                    if (error) report->failed(message, kClosedUnpaid);
                    else report->succeeded(message);
                    return;
                }
                auto notice = centre->noticeView();
                // Nothing is reported yet. The label is what the player reads, while payStatus and
                // payError are what the notice hands to finishFromNotice when a button is tapped.
                notice->statusL->setText(message);
                notice->payStatus = message;
                notice->payError = error ? std::optional<JVPayNoticeView::Error>({error->domain, error->code})
                                         : std::nullopt;
                centre->showNotice();
            });
        },
        [weak](const std::string& message, const std::optional<std::string>& code) {
            if (auto centre = weak.lock(); centre && !centre->closed) centre->orderRequestFailed(message, code);
        });
}

void JVPayVC::goToGFWxPayWithUrl(const std::string& path) {
    // The returned report is not needed here: for WeChat the outcome is reported through report_,
    // from the notice or from orderRequestFailed.
    startPayment();
    const JVPayValues& shared = payValues;
    std::weak_ptr<JVPayVC> weak = self();
    JVPayAPI::doWxPayWithMoney(
        shared.orderAmount, shared.payAmount, shared.voucherId, billionBtn->isSelected() ? "1" : "0",
        ChannelStrings::getOrderNumber(), base::format("%.2f", finalDiscount), shared.roleId, shared.serverId,
        shared.productName, shared.productDesc, shared.cpExtend, path,
        [weak](const NotifyServer& model) {
            auto centre = weak.lock();
            if (!centre || centre->closed) return;
            auto page = std::make_shared<JVWebPayVC>();
            page->url = model.url.value_or("");
            page->isGFWXH5 = true;
            page->navigationItem()->setTitle("微信支付");
            // Ends the web page's part: the page is popped, the notice goes up and polling begins,
            // since the page itself does not say here whether the money was paid.
            page->webViewCallBack = [weak](JVWebPayVC&) {
                auto self = weak.lock();
                if (!self || self->closed) return;
                self->payBtn->setEnabled(true);
                if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
                auto notice = self->noticeView();
                // The outcome starts as unpaid although the label reads as in progress. A tap
                // before the server confirms reports a failure; a confirmed poll in loadTimer
                // replaces these values.
                notice->payError = JVPayNoticeView::Error{kNotPaid, 1};
                notice->payStatus = kNotPaid;
                notice->statusL->setText(kPaying);
                self->showNotice();
                self->loadTimer();
            };
            if (auto navigation = centre->navigationController()) navigation->pushViewController(page, true);
        },
        [weak](const std::string& message, const std::optional<std::string>& code) {
            if (auto centre = weak.lock(); centre && !centre->closed) centre->orderRequestFailed(message, code);
        });
}

void JVPayVC::orderRequestFailed(const std::string& message, const std::optional<std::string>& code) {
    // Enabled on both paths, as a request that has failed no longer blocks another attempt.
    payBtn->setEnabled(true);
    // One kind of refusal means that nothing is left to pay. It counts as a success and goes
    // through the same notice as an app payment.
    if (JVPayAPI::needsNoPayment(code)) {
        payWithFree();
        return;
    }
    toast(message);
    // The report of this attempt is used up here; the next startPayment makes a new one.
    if (report_) report_->failed(kNotNotified, kOrderNotCreated);
}

void JVPayVC::payWithFree() {
    auto notice = noticeView();
    // The notice is reused, so an error left by an earlier attempt must go, or finishFromNotice
    // would report a failure.
    notice->payError.reset();
    notice->payStatus = kPaid;
    notice->statusL->setText(kPaid);
    showNotice();
}

// Builds the notice on first use and keeps it, so its blocks are bound once. They hold the centre
// weakly because the centre owns the notice.
std::shared_ptr<JVPayNoticeView> JVPayVC::noticeView() {
    if (!noticeView_) {
        noticeView_ = std::make_shared<JVPayNoticeView>();
        std::weak_ptr<JVPayVC> weak = self();
        noticeView_->goToGameBlock = [weak](const std::optional<JVPayNoticeView::Error>& error,
                                            const std::string& status) {
            if (auto centre = weak.lock()) centre->finishFromNotice(error, status);
        };
        noticeView_->goToApplyBlock = [weak](const std::optional<JVPayNoticeView::Error>& error,
                                             const std::string& status) {
            // This strong pointer keeps the centre alive through both calls, as finishFromNotice
            // closes the screen and may release its other owners.
            auto centre = weak.lock();
            if (!centre) return;
            centre->finishFromNotice(error, status);
            centre->openBoxApp();
        };
    }
    return noticeView_;
}

std::shared_ptr<ui::View> JVPayVC::coverView() {
    if (!coverView_) {
        coverView_ = std::make_shared<ui::View>(view()->frame());
        coverView_->setBackgroundColor(ui::Color::black(0.2));
    }
    return coverView_;
}

void JVPayVC::showNotice() {
    auto cover = coverView();
    auto notice = noticeView();
    const ui::Rect bounds = view()->bounds();
    // The cover has the frame of the centre's view, so the middle of that view is also the middle
    // of the cover.
    notice->setCenter({bounds.width() / 2, bounds.height() / 2});
    cover->addSubview(notice);
    // Placed on the window, the cover lies above the navigation bar as well. Closing the centre's
    // screen does not take it away, so finishFromNotice and close remove it themselves.
    if (auto window = HVJWindowManager::topWindow()) window->addSubview(cover);
}

void JVPayVC::finishFromNotice(const std::optional<JVPayNoticeView::Error>& error, const std::string& status) {
    if (coverView_) coverView_->removeFromSuperview();
    // The screen is closed before the game hears the outcome, so a new order placed from inside
    // its block no longer meets an open centre. The report has its own copies of what it needs.
    popAction();
    if (!report_) return;
    if (error) {
        report_->failed(status, kClosedUnpaid);
    } else {
        report_->succeeded(status);
    }
}

void JVPayVC::openBoxApp() {
    ui::Application& application = ui::Application::shared();
    const std::string box = base::format("%@%@", ChannelPaths::kBoxScheme, ChannelPaths::kRebateKey);
    // Opens the box app at its rebate page when the device can, and otherwise the download page
    // with the channel id as "ag".
    if (application.canOpenURL(box)) {
        application.openURL(box);
        return;
    }
    application.openURL(base::format("%@?ag=%@", ChannelPaths::boxDownloadPage(),
                                     ShareVale::sharedInstance().chanelid().value_or("")));
}

// Asks the server again and again whether the WeChat payment has arrived, until it confirms, the
// count runs out or the centre closes.
void JVPayVC::loadTimer() {
    // Stops an earlier poll first, so that one timer at most is running.
    pause();
    auto source = std::make_shared<base::TimerSource>(base::Dispatch::main());
    std::weak_ptr<JVPayVC> weak = self();
    // The source holds its handler, so the handler may refer to the source only weakly.
    std::weak_ptr<base::TimerSource> weakTimer = source;
    // Counts down after each request and stops below zero, which makes one request more than the
    // number: a count of 2 asks at 2, 1 and 0, and the next firing ends the poll.
    auto counter = std::make_shared<int>(kPollCount);
    source->setEventHandler([weak, weakTimer, counter] {
        auto centre = weak.lock();
        if (!centre) return;
        if (*counter < 0) {
            centre->pause();
            return;
        }
        base::Value params = base::Value::object();
        put(params, "z", ShareVale::sharedInstance().userName());
        NetWorkManager::sharedInstance().PostCouponURL(
            ChannelPaths::kPayGetUserSuccess, params,
            [weak, weakTimer](const std::optional<base::Value>& reply) {
                auto self = weak.lock();
                auto running = weakTimer.lock();
                // An answer for a poll that was stopped (the centre closed, the
                // payment was confirmed) changes nothing.
                if (!self || self->closed || !running || running != self->timer) return;
                const base::Value* paid = reply ? base::find(*reply, "z") : nullptr;
                // Anything but 1 leaves the notice as it is, and the next firing asks again.
                if (!paid || base::integerValue(*paid) != 1) return;
                // Changes the notice while the player may be looking at it; from here on its
                // buttons report a success.
                auto notice = self->noticeView();
                notice->payError.reset();
                notice->payStatus = kPaid;
                notice->statusL->setText(kPaid);
                self->pause();
            },
            [](const ChannelError& error) { base::logf("error = %@", error.description); });
        --*counter;
    });
    // The zero delay makes the first request at once instead of after a full interval.
    source->schedule(0, kPollInterval);
    source->resume();
    // The field names the current poll: pause cancels it, and an answer whose timer is another one
    // is ignored.
    timer = source;
}

// May be called at any time, also without a running timer, so the closing methods need not ask
// first.
void JVPayVC::pause() {
    if (!timer) return;
    timer->cancel();
    timer = nullptr;
}

bool JVPayVC::isPolling() const { return timer != nullptr; }

void JVPayVC::popAction() {
    hiddenLeftBtn();
    ui::ProgressOverlay::hideForView(view(), true);
    // Undoes the hiding done when the centre opened, unless the login state keeps the floating
    // button hidden.
    if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    payValues.clearChoice();
    if (auto navigation = navigationController()) {
        if (auto title = navigation->navigationBar()->viewWithTag(kTitleViewTag)) title->removeFromSuperview();
    }
    pause();
    // Set before the base class closes the screen, so answers that arrive meanwhile already find
    // the centre closed.
    closed = true;
    JVBaseVC::popAction();
}

// The way out when the login ends. Unlike finishFromNotice it reports nothing, and unlike
// popAction it leaves the floating button hidden.
void JVPayVC::close() {
    pause();
    closed = true;
    payValues.clearChoice();
    if (coverView_) coverView_->removeFromSuperview();
    auto navigation = navigationController();
    // The presenter dismisses the whole navigation stack, so a payment page pushed on top of the
    // centre goes with it.
    if (auto presenter = navigation ? navigation->presentingViewController() : nullptr) {
        presenter->dismissViewControllerAnimated(false);
    }
}

// Every attempt gets its own report because a report takes a single outcome. It copies the blocks
// and the amount from payValues, so later changes there do not reach it.
std::shared_ptr<JVPayReport> JVPayVC::startPayment() {
    payBtn->setEnabled(false);
    report_ = std::make_shared<JVPayReport>(payValues);
    return report_;
}

void JVPayVC::toast(const std::optional<std::string>& text) { HVJMessage::showMessage(text, view()); }

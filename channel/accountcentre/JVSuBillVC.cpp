/*
 * Shows one wallet ledger as two tabs over a single paged list. ledger() turns the two flags into
 * a set of titles, paths and filters; viewDidLoad and doTypeBtnClick copy from it into url and
 * menuArr, and both refresh methods build their request from url and flag. nowBtn decides which
 * tab is current, so it has to change before onFirstTab is asked. The drop-down menu reads menuArr
 * through the data source methods, and a choice in it sets flag and starts the list again.
 */
#include "channel/accountcentre/JVSuBillVC.h"

#include "channel/accountcentre/JVSuBillCell.h"
#include "channel/accountcentre/JVWalletAPI.h"
#include "channel/accountcentre/JVWalletNibs.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/JVImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/DropdownMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

// What tells the three ledgers apart.
struct JVSuBillVC::Ledger {
    const char* title;
    const char* wallet;
    const char* incomingPath;
    const char* outgoingPath;
    std::vector<std::string> incomingFilters;  // none: no menu
    std::vector<std::string> outgoingFilters;  // none: the menu hides (the entries stay)
};

const JVSuBillVC::Ledger& JVSuBillVC::ledger() const {
    // The three ledgers are function statics, built once, so the reference handed back stays valid
    // after the call.
    static const Ledger coins{"平台币明细", "平台币", ChannelPaths::kUserexpandGetptblog,
                              ChannelPaths::kUserexpandPayptblog, {}, {}};
    static const Ledger vouchers{"代金券明细",
                                 "代金券",
                                 ChannelPaths::kSdkhomeGetdjqlog,
                                 ChannelPaths::kSdkhomePaydjqlog,
                                 {"后台代充", "金币兑换", "渠道代充"},
                                 {"游戏充值", "代理撤回"}};
    static const Ledger stars{"星币明细",       "星币", ChannelPaths::kSdkhomeGetstarcoinlog,
                              ChannelPaths::kSdkhomePaystarcoinlog, {"后台发放", "金币兑换"}, {}};
    // isPtb is tested first and wins if both flags are set.
    if (isPtb) return coins;
    return isStars ? stars : vouchers;
}

bool JVSuBillVC::onFirstTab() const { return nowBtn.lock() == oneBtn; }

void JVSuBillVC::loadView() {
    JVRefreshViewController::loadView();
    JVWalletNibs::JVSuBillVC(*this);
}

void JVSuBillVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex("#FAFAFA"));
    const Ledger& kind = ledger();
    showL->setText(kind.wallet);
    navTitleL->setText(kind.title);
    navTitleL->sizeToFit();
    // Platform coins have no filters: menuArr keeps its initial empty value and the menu is not
    // added to the bar.
    if (!isPtb) menuArr = kind.incomingFilters;
    url = kind.incomingPath;
    nowBtn = oneBtn;
    oneBtn->setSelected(true);
    if (!menuArr.empty()) {
        menu()->setTitle(menuArr.front());
        bgView->addSubview(menu());
    }
    const auto& table = tableView();
    table->setBackgroundColor(ui::Color::clear());
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVSuBillCell>(JVSuBillCell::kReuseIdentifier);
        },
        JVSuBillCell::kReuseIdentifier);
    table->setRowHeight(kRowHeight);
    // Comes last because the first request is built from url, which is set above.
    tableViewDidTriggerHeaderRefresh();
}

void JVSuBillVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    // The content starts below the navigation bar: the two tabs, then the bar with
    // the filter menu and the wallet's name, then the list.
    const ui::Rect bounds = view()->bounds();
    oneBtn->setFrame({0, 0, bounds.width() / 2, 44});
    twoBtn->setFrame({bounds.width() / 2, 0, bounds.width() / 2, 44});
    indicator->setY(41);
    // Placed again on each layout because the tab centres move with the width: at 400 wide they
    // are 100 and 300.
    if (auto selected = nowBtn.lock()) indicator->setCenterX(selected->centerX());
    bgView->setFrame({16, 50, bounds.width() - 32, 30});
    showL->setFrame({bgView->width() - 130, 0, 120, 30});
    // 50 + 30 + 5 puts the list at 85; the max below keeps its height from going negative in a
    // view shorter than that.
    const double top = bgView->bottom() + 5;
    tableView()->setFrame({16, top, bounds.width() - 32, std::max(0.0, bounds.height() - top)});
}

const std::shared_ptr<ui::DropdownMenu>& JVSuBillVC::menu() {
    if (menu_) return menu_;
    menu_ = std::make_shared<ui::DropdownMenu>(ui::Rect{0, 0, 100, 30});
    // shared_from_this needs a controller already held by a shared_ptr, so menu() can't be called
    // from a constructor.
    auto self = std::static_pointer_cast<JVSuBillVC>(shared_from_this());
    menu_->setDataSource(std::static_pointer_cast<ui::DropdownMenuDataSource>(self));
    menu_->setDelegate(std::static_pointer_cast<ui::DropdownMenuDelegate>(self));
    menu_->setBackgroundColor(ui::Color::clear());
    menu_->setTitle("后台代充");
    menu_->titleLabel()->setFont(ui::Font::boldSystemFont(12));
    menu_->titleLabel()->setTextColor(ui::Color::rgb(85, 85, 85));
    menu_->titleLabel()->setTextAlignment(ui::TextAlignment::Left);
    menu_->setTitleEdgeInsets({0, 15, 0, 0});
    menu_->setRotateIcon(JVImage::sdkImageNamed("jv_tab_autoArrow.png"));
    menu_->setRotateIconSize({15, 15});
    menu_->setOptionFont(ui::Font::systemFont(12));
    menu_->setOptionTextColor(ui::Color::rgb(85, 85, 85));
    menu_->setOptionBgColor(ui::Color::white());
    menu_->setOptionLineColor(ui::Color::fromHex("#F0F0F0"));
    menu_->setOptionTextAlignment(ui::TextAlignment::Center);
    menu_->setOptionIconSize({1, 1});
    return menu_;
}

void JVSuBillVC::doTypeBtnClick(ui::Button& sender) {
    // A tap on the tab already shown changes nothing: no reload, and the chosen filter stays.
    if (nowBtn.lock().get() == &sender) return;
    auto tapped = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    indicator->setCenterX(tapped->centerX());
    // nowBtn still names the old tab here, so it is deselected before nowBtn moves on.
    if (auto previous = nowBtn.lock()) previous->setSelected(false);
    tapped->setSelected(true);
    nowBtn = tapped;
    const Ledger& kind = ledger();
    const bool first = onFirstTab();
    url = first ? kind.incomingPath : kind.outgoingPath;
    const std::vector<std::string>& filters = first ? kind.incomingFilters : kind.outgoingFilters;
    menu()->setHidden(filters.empty());
    // Vouchers swap three entries for two when going to the outgoing tab. Star coins have no
    // outgoing filters, so their two entries stay in menuArr behind the hidden menu until the
    // first tab sets them again.
    if (!filters.empty()) menuArr = filters;
    if (!menuArr.empty()) menu()->setTitle(menuArr.front());
    // url and flag are both settled before the new list starts, so its request can't mix the old
    // tab's filter with the new path.
    flag = 1;
    startNewList();
}

void JVSuBillVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(JVWalletAPI::ledger(url, flag)); }

void JVSuBillVC::tableViewDidTriggerFooterRefresh() { requestNextPage(JVWalletAPI::ledger(url, flag)); }

std::shared_ptr<ui::TableViewCell> JVSuBillVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
    // The cast relies on viewDidLoad having registered JVSuBillCell under this identifier.
    auto cell =
        std::static_pointer_cast<JVSuBillCell>(table.dequeueReusableCell(JVSuBillCell::kReuseIdentifier, indexPath));
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    // Has to follow setDic: it reads "money" from the stored row, and a reused cell would
    // otherwise show the amount of its previous row.
    cell->setIsGet(onFirstTab());
    return cell;
}

long JVSuBillVC::numberOfOptionsInDropdownMenu(ui::DropdownMenu&) { return static_cast<long>(menuArr.size()); }

double JVSuBillVC::heightForOptionAtIndex(ui::DropdownMenu&, long) { return 30; }

std::string JVSuBillVC::titleForOptionAtIndex(ui::DropdownMenu&, long index) {
    // The sign is checked before the cast, since -1 as size_t would be a huge index; an index
    // outside the entries gives an empty title.
    return index >= 0 && static_cast<size_t>(index) < menuArr.size() ? menuArr[static_cast<size_t>(index)] : "";
}

void JVSuBillVC::didSelectOptionAtIndex(ui::DropdownMenu&, long index, const std::string&) {
    // The menu counts from 0 and the filter from 1, so picking "金币兑换", second of the incoming
    // vouchers, sends 2.
    flag = index + 1;
    startNewList();
}

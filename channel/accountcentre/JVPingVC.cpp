/*
 * Shows the review list under a tappable banner and a title row with a sort menu, with a comment
 * bar at the bottom. flag holds the chosen menu index and goes into each page request, so changing
 * the order means setting it and starting a new list. Pages come back through removeAllRows and
 * appendRows, which keep records and dataSource row for row. Selecting a row opens the detail with
 * the same shared record. The subviews are made on first use and placed by layoutPage, and the
 * taps on banner and pay badge lead to web pages.
 */
#include "channel/accountcentre/JVPingVC.h"

#include <algorithm>

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingAPI.h"
#include "channel/accountcentre/JVPingCell.h"
#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVPingTwoVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/JVImage.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/DropdownMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

void JVPingVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    view()->addSubview(picView());
    // An index into menuArr, here "按热度". It must be set before the first request below, which
    // sends it.
    flag = 1;
    // Filled before topView builds the menu, whose data source methods read it. The order matters,
    // since the position of an entry is the value sent as flag.
    menuArr = {"按时间", "按热度"};
    view()->addSubview(topView());
    const auto& table = tableView();
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVPingCell>(JVPingCell::kReuseIdentifier);
        },
        JVPingCell::kReuseIdentifier);
    table->setBackgroundColor(ui::Color::clear());
    setShowRefreshHeader(true);
    // Loads the first page without waiting for a pull.
    tableViewDidTriggerHeaderRefresh();
    view()->addSubview(inputView());
    layoutPage();
}

void JVPingVC::viewDidAppear(bool animated) {
    JVRefreshViewController::viewDidAppear(animated);
    layoutPage();
}

void JVPingVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    // Left alone while the bar is being edited, as layoutPage would put it back at the bottom of
    // the view.
    if (inputView()->keepsPreModeTextViewWillEdited()) layoutPage();
}

void JVPingVC::layoutPage() {
    const ui::Rect bounds = view()->bounds();
    const double barHeight = inputView()->heightThatFits();
    // The bar goes first because the table's height is measured up to its top.
    inputView()->setFrame({0, bounds.height() - barHeight, bounds.width(), barHeight});
    const double barTop = inputView()->top();
    picView()->setFrame({0, 0, bounds.width(), kBannerHeight});
    topView()->setFrame({0, picView()->bottom() + 10, bounds.width(), kTitleRowHeight});
    // Takes the space between title row and bar, and stays at zero when the view is too low to
    // hold both; a negative height would result otherwise.
    tableView()->setFrame({0, topView()->bottom(), bounds.width(), std::max(0.0, barTop - topView()->bottom())});
}

const std::shared_ptr<ui::ImageView>& JVPingVC::picView() {
    if (picView_) return picView_;
    picView_ = std::make_shared<ui::ImageView>();
    picView_->setImage(JVImage::sdkImageNamed("jv_tab_ping_topPic.png"));
    picView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    // An image view takes no taps unless this is switched on.
    picView_->setUserInteractionEnabled(true);
    // The controller keeps the banner and the banner keeps the recognizer, so capturing the
    // controller strongly would form a cycle that never frees it.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    picView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<JVPingVC>(weak.lock())) self->goToRoleVC();
    }));
    return picView_;
}

const std::shared_ptr<ui::View>& JVPingVC::topView() {
    if (topView_) return topView_;
    // Only a starting frame; layoutPage sets the final one below the banner.
    topView_ = std::make_shared<ui::View>(ui::Rect{0, 0, view()->width(), kTitleRowHeight});
    auto title = std::make_shared<ui::Label>(ui::Rect{16, 0, 100, kTitleRowHeight});
    title->setText(kTitle);
    title->setTextAlignment(ui::TextAlignment::Left);
    title->setTextColor(ui::Color::black());
    title->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    topView_->addSubview(title);
    topView_->addSubview(menu());
    return topView_;
}

const std::shared_ptr<ui::DropdownMenu>& JVPingVC::menu() {
    if (menu_) return menu_;
    // Ends 16 points from the screen's right edge: on a 375-point screen it spans 279 to 359.
    menu_ = std::make_shared<ui::DropdownMenu>(ui::Rect{ui::Screen::bounds().width() - 80 - 16, 0, 80, kTitleRowHeight});
    // shared_from_this gives the base controller type, which does not convert to the menu's
    // interfaces; the cast down to this class makes both of them reachable.
    auto self = std::static_pointer_cast<JVPingVC>(shared_from_this());
    menu_->setDataSource(std::static_pointer_cast<ui::DropdownMenuDataSource>(self));
    menu_->setDelegate(std::static_pointer_cast<ui::DropdownMenuDelegate>(self));
    menu_->setBackgroundColor(ui::Color::clear());
    // Must name the entry that flag starts on, index 1 of menuArr, or the menu would show an order
    // other than the one loaded.
    menu_->setTitle("按热度");
    menu_->titleLabel()->setFont(ui::Font::boldSystemFont(12));
    menu_->titleLabel()->setTextColor(ui::Color::rgb(85, 85, 85));
    menu_->titleLabel()->setTextAlignment(ui::TextAlignment::Left);
    menu_->setTitleEdgeInsets({0, 15, 0, 0});
    menu_->setRotateIcon(JVImage::sdkImageNamed("jv_tab_autoArrow.png"));
    menu_->setRotateIconSize({15, 15});
    menu_->setOptionFont(ui::Font::systemFont(12));
    menu_->setOptionTextColor(ui::Color::rgb(85, 85, 85));
    menu_->setOptionBgColor(ui::Color::rgb(240, 240, 240));
    menu_->setOptionLineColor(ui::Color::white());
    menu_->setOptionTextAlignment(ui::TextAlignment::Center);
    menu_->setOptionIconSize({1, 1});
    return menu_;
}

const std::shared_ptr<JVInputView>& JVPingVC::inputView() {
    if (inputView_) return inputView_;
    inputView_ = JVInputView::create();
    inputView_->setDelegate(std::static_pointer_cast<JVInputViewDelegate>(std::static_pointer_cast<JVPingVC>(shared_from_this())));
    return inputView_;
}

// Both requests read flag when they are made, so the next page follows the order chosen last.
void JVPingVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(JVPingAPI::reviews(flag)); }

void JVPingVC::tableViewDidTriggerFooterRefresh() { requestNextPage(JVPingAPI::reviews(flag)); }

void JVPingVC::removeAllRows() {
    JVRefreshViewController::removeAllRows();
    // Emptied along with the base class's rows; old records left here would shift every row
    // lookup.
    records.clear();
}

void JVPingVC::appendRows(const base::Value& rows) {
    for (auto& record : JVPingModel::modelsWithArray(&rows)) {
        records.push_back(std::move(record));
        // Stands for the row in the base class's count; the content is taken from records at the
        // same index.
        dataSource.push_back(base::Value::object());
    }
}

double JVPingVC::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Uses the table's width and the record alone, so it works for rows that have no cell yet.
    // at() throws if records and the row count ever disagree.
    return JVPingCell::heightFor(*records.at(static_cast<size_t>(indexPath.row)), table.width());
}

std::shared_ptr<ui::TableViewCell> JVPingVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVPingCell>(table.dequeueReusableCell(JVPingCell::kReuseIdentifier, indexPath));
    cell->setModel(records.at(static_cast<size_t>(indexPath.row)));
    // The cell needs the controller to show messages over its view and to push pages.
    cell->setMyVC(shared_from_this());
    return cell;
}

void JVPingVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto detail = std::make_shared<JVPingTwoVC>();
    // Hands over the record itself, not a copy, and before the push, since the detail reads it
    // while loading.
    detail->setHeadModel(records.at(static_cast<size_t>(indexPath.row)));
    navigation->pushViewController(detail, true);
}

long JVPingVC::numberOfOptionsInDropdownMenu(ui::DropdownMenu&) { return static_cast<long>(menuArr.size()); }

double JVPingVC::heightForOptionAtIndex(ui::DropdownMenu&, long) { return 30; }

std::string JVPingVC::titleForOptionAtIndex(ui::DropdownMenu&, long index) {
    // Out of range gives an empty title; the sign is tested first because a negative index cast to
    // size_t would become a huge number.
    return index >= 0 && static_cast<size_t>(index) < menuArr.size() ? menuArr[static_cast<size_t>(index)] : "";
}

void JVPingVC::didSelectOptionAtIndex(ui::DropdownMenu&, long index, const std::string&) {
    // Set before the list starts over, so that its first request already asks for the new order.
    flag = index;
    startNewList();
}

// With no review id the post is not a reply to any review in the list.
void JVPingVC::inputViewDidClickSendButton(JVInputView& bar) { commit_.sendFromBar(bar, std::nullopt, view()); }

void JVPingVC::doCommitWithText(const std::string& text) { commit_.post(text, std::nullopt, view()); }

void JVPingVC::goToRoleVC() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>("JVSuTabBarVC", "JVSuWebVC");
    // Filled in before the push, so title and address are in place when the page appears.
    page->name = kRulesTitle;
    page->url = ChannelPaths::baseAddress() + kRulesPath;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

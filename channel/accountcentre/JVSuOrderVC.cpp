/*
 * Runs both reservation lists; the title, path and right button that differ come from list_. A
 * header or footer refresh builds a fresh request and hands it to the base class, and the rows
 * come back through removeAllRows and appendRows into games, which the table methods read. Loading
 * the view sets up the table first and asks for the first page last.
 */
#include "channel/accountcentre/JVSuOrderVC.h"

#include "channel/accountcentre/JVSuMyOrderVC.h"
#include "channel/accountcentre/JVSuOrderCell.h"
#include "channel/base/JVActions.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

void JVSuOrderVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    navTitleL->setText(list_.title);
    navTitleL->sizeToFit();
    if (list_.myOrderButton) {
        // The holder takes the button's own bounds, 80 by 25, and becomes the bar item's view in
        // its place.
        auto holder = std::make_shared<ui::View>(navBtn()->bounds());
        holder->addSubview(navBtn());
        navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(holder));
    }
    // The style and identifier passed in are ignored, because the row comes ready built from the
    // scene factory. The name must be registered there before the first row is shown.
    tableView()->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVSuOrderCell>(JVSuOrderCell::kReuseIdentifier);
        },
        JVSuOrderCell::kReuseIdentifier);
    tableView()->setRowHeight(kRowHeight);
    // Comes last, so that the cell class and row height are set before rows can arrive.
    tableViewDidTriggerHeaderRefresh();
}

void JVSuOrderVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    // The view starts below the navigation bar, so the list fills it.
    tableView()->setFrame(view()->bounds());
}

const std::shared_ptr<ui::Button>& JVSuOrderVC::navBtn() {
    if (navBtn_) return navBtn_;
    navBtn_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 25});
    navBtn_->setTitle(kMyOrderTitle);
    navBtn_->titleLabel()->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    navBtn_->setTitleColor(ui::Color::fromHex("#333333"));
    navBtn_->setAccessibilityIdentifier("JVSuOrderVC.navBtn");
    // shared_from_this() needs the screen to be owned by a shared_ptr already, so navBtn() must
    // not be called from a constructor.
    JVActions::connect(*navBtn_, std::static_pointer_cast<JVSuOrderVC>(shared_from_this()), &JVSuOrderVC::goToMyOrderVc);
    return navBtn_;
}

void JVSuOrderVC::goToMyOrderVc() {
    // Without a navigation controller the tap does nothing.
    if (auto navigation = navigationController()) navigation->pushViewController(std::make_shared<JVSuMyOrderVC>(), true);
}

// Built anew for each page, so the user name and channel id are those held at that moment. No page
// number is set here.
JVRefreshViewController::PageRequest JVSuOrderVC::request() const {
    ShareVale& state = ShareVale::sharedInstance();
    PageRequest request;
    request.path = list_.path;
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    request.fields["type"] = ChannelPaths::kPlatformMarker;
    RequestFields::setObjectForOPField(request.fields, state.chanelid(), "cpsId");
    request.reader = readListsPage;
    return request;
}

void JVSuOrderVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(request()); }

void JVSuOrderVC::tableViewDidTriggerFooterRefresh() { requestNextPage(request()); }

void JVSuOrderVC::removeAllRows() { games.clear(); }

void JVSuOrderVC::appendRows(const base::Value& rows) {
    // Adds behind the rows already held and keeps their order; clearing is left to removeAllRows.
    for (auto& model : JVSuOrderModel::modelsWithArray(&rows)) games.push_back(std::move(model));
}

long JVSuOrderVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(games.size()); }

std::shared_ptr<ui::TableViewCell> JVSuOrderVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    // The cast holds because the maker registered under this identifier loads a JVSuOrderCell.
    auto cell =
        std::static_pointer_cast<JVSuOrderCell>(table.dequeueReusableCell(JVSuOrderCell::kReuseIdentifier, indexPath));
    // The row is not checked against games. It stays in range as long as the table is reloaded
    // whenever games changes.
    cell->setModel(games[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void JVSuOrderVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // The address is read at the tap, not kept from when the list loaded.
    JVExternalURL::openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl());
}

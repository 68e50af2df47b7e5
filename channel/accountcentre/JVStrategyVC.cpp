/*
 * Lists strategy articles page by page and opens the chosen one as a web page. Loading the view
 * prepares the table and requests the first page; header and footer handlers build the same
 * request and differ only in which inherited paging method they call. Rows land in the inherited
 * dataSource, which both the cells and the row taps read. A tapped link must pass a web-page check
 * before a screen is made for it.
 */
#include "channel/accountcentre/JVStrategyVC.h"

#include "channel/accountcentre/JVStrategyCell.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

void JVStrategyVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    _initUI();
}

void JVStrategyVC::_initUI() {
    view()->setBackgroundColor(ui::Color::clear());
    const auto& table = tableView();
    // Registered before the first request, since cellForRowAtIndexPath dequeues by this identifier
    // and casts the result without a check.
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVStrategyCell>(JVStrategyCell::kReuseIdentifier);
        },
        JVStrategyCell::kReuseIdentifier);
    table->setRowHeight(kRowHeight);
    table->setBackgroundColor(ui::Color::clear());
    setEmptyNotice(kEmptyText, ui::Color::rgb(85, 85, 85));  // dark grey
    // Comes last, so that the row factory, the row height and the empty notice are in place before
    // a reply is handled.
    tableViewDidTriggerHeaderRefresh();
}

void JVStrategyVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
    // The centre is read after the table has its new frame; the other order would use the old
    // position.
    tempView()->setCenter(tableView()->center());
}

JVRefreshViewController::PageRequest JVStrategyVC::request() {
    // The fields are read from the shared state on each call, so every page request carries the
    // user and game set at that moment.
    ShareVale& state = ShareVale::sharedInstance();
    PageRequest request;
    request.path = ChannelPaths::kSdkdetailGonglue;
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    RequestFields::setObjectForOPField(request.fields, state.gameID(), "gid");
    RequestFields::setObjectForOPField(request.fields, state.chanelid(), "cpsId");
    request.fields["type"] = ChannelPaths::kPlatformMarker;
    RequestFields::setObjectForOPField(request.fields, state.appID(), "appid");
    request.reader = readListsPage;
    return request;
}

void JVStrategyVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(request()); }

void JVStrategyVC::tableViewDidTriggerFooterRefresh() { requestNextPage(request()); }

std::shared_ptr<ui::TableViewCell> JVStrategyVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVStrategyCell>(
        table.dequeueReusableCell(JVStrategyCell::kReuseIdentifier, indexPath));
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void JVStrategyVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // A tap for a row that dataSource no longer holds is dropped.
    if (row >= dataSource.size()) return;
    // A missing link becomes an empty string and goes through the same check as any other.
    const std::string url = base::Json::text(base::find(dataSource[row], "openurl")).value_or("");
    // The address comes from the server's reply, so it is checked before any page is created. The
    // log line leaves the address out.
    if (!JVExternalURL::isWebPage(url)) {
        base::log("refused to open an article link that is not a web page");
        return;
    }
    auto navigation = navigationController();
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>(JVSuTabBarVC::kStoryboard, "JVSuWebVC");
    // Without a navigation controller there is nowhere to push, and the tap has no effect.
    if (!navigation || !page) return;
    // The page is filled in before the push, so that it has its address by the time it is shown.
    page->name = "";
    page->url = url;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

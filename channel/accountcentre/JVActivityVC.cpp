/*
 * Supplies the rows and the two page requests of a paged activity list, while the base class does
 * the requesting. First and next pages use the same activities endpoint, and the rows are read
 * from the base's dataSource by index. A tap takes the post's address, checks it and pushes a web
 * page onto the navigation controller.
 */
#include "channel/accountcentre/JVActivityVC.h"

#include "channel/accountcentre/JVActivityCell.h"
#include "channel/accountcentre/JVWelfareAPI.h"
#include "channel/base/JVExternalURL.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

void JVActivityVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    const auto& table = tableView();
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            // The cell comes from its nib, which the plain style and identifier arguments have no
            // part in, so both are ignored.
            return ui::SceneFactory::load<JVActivityCell>(JVActivityCell::kReuseIdentifier);
        },
        JVActivityCell::kReuseIdentifier);
    table->setBackgroundColor(ui::Color::clear());
    // All rows have one fixed height, which the cell's layout offsets are made for.
    table->setRowHeight(JVActivityCell::kRowHeight);
    setEmptyNotice(kEmptyNotice, ui::Color::gray());
    setShowRefreshHeader(true);
    // The first load takes the same path as a pull on the header, so both begin again from the
    // first page.
    tableViewDidTriggerHeaderRefresh();
}

void JVActivityVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
    // Centred only after the table has its new frame, since the centre is read from it.
    tempView()->setCenter(tableView()->center());
}

void JVActivityVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(JVWelfareAPI::activities()); }

void JVActivityVC::tableViewDidTriggerFooterRefresh() { requestNextPage(JVWelfareAPI::activities()); }

std::shared_ptr<ui::TableViewCell> JVActivityVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& indexPath) {
    // The cast is unchecked: it holds because the class registered under this identifier creates
    // JVActivityCell objects.
    auto cell = std::static_pointer_cast<JVActivityCell>(
        table.dequeueReusableCell(JVActivityCell::kReuseIdentifier, indexPath));
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void JVActivityVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // A post without a text "openurl" yields an empty address, which goes through the same check
    // as any other.
    const std::string address =
        base::Json::text(base::find(dataSource[static_cast<size_t>(indexPath.row)], "openurl")).value_or("");
    if (!JVExternalURL::isWebPage(address)) {
        base::logf("activity: not a web page, not opened: %@", address);
        return;
    }
    auto navigation = navigationController();
    // Outside a navigation controller there is nowhere to push the page, so the tap does nothing.
    if (!navigation) return;
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>("JVSuTabBarVC", "JVSuWebVC");
    // The page's fields are set before the push, so they are in place when it is shown.
    page->name = "";
    page->url = address;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

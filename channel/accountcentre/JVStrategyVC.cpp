#include "channel/accountcentre/JVStrategyVC.h"

#include "channel/accountcentre/JVStrategyCell.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/JVImage.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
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
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVStrategyCell>(JVStrategyCell::kReuseIdentifier);
        },
        JVStrategyCell::kReuseIdentifier);
    table->setRowHeight(kRowHeight);
    table->setBackgroundColor(ui::Color::clear());
    tableViewDidTriggerHeaderRefresh();
}

void JVStrategyVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
    tempView()->setCenter(tableView()->center());
}

const std::shared_ptr<ui::View>& JVStrategyVC::tempView() {
    if (tempView_) return tempView_;
    tempView_ = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 120});
    tempView_->setBackgroundColor(ui::Color::clear());
    auto picture = std::make_shared<ui::ImageView>(ui::Rect{40, 0, 120, 95});
    picture->setImage(JVImage::sdkImageNamed("jv_tab_noPic.png"));
    tempView_->addSubview(picture);
    auto text = std::make_shared<ui::Label>(ui::Rect{0, 100, 200, 20});
    text->setText(kEmptyText);
    text->setTextColor(ui::Color::rgb(85, 85, 85));  // dark grey
    text->setTextAlignment(ui::TextAlignment::Center);
    text->setFont(ui::Font::systemFont(14));
    tempView_->addSubview(text);
    return tempView_;
}

JVRefreshViewController::PageRequest JVStrategyVC::request() {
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

void JVStrategyVC::removeAllRows() {
    JVRefreshViewController::removeAllRows();
    firstPageRows_ = true;
}

void JVStrategyVC::appendRows(const base::Value& rows) {
    JVRefreshViewController::appendRows(rows);
    if (!firstPageRows_) return;
    firstPageRows_ = false;
    if (!dataSource.empty()) {
        tempView()->removeFromSuperview();
        return;
    }
    view()->addSubview(tempView());
    tempView()->setCenter(tableView()->center());
}

std::shared_ptr<ui::TableViewCell> JVStrategyVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVStrategyCell>(
        table.dequeueReusableCell(JVStrategyCell::kReuseIdentifier, indexPath));
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void JVStrategyVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    if (row >= dataSource.size()) return;
    const std::string url = base::Json::text(base::find(dataSource[row], "openurl")).value_or("");
    if (!JVExternalURL::isWebPage(url)) {
        base::log("refused to open an article link that is not a web page");
        return;
    }
    auto navigation = navigationController();
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>(JVSuTabBarVC::kStoryboard, "JVSuWebVC");
    if (!navigation || !page) return;
    page->name = "";
    page->url = url;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

#pragma once

#include <memory>

#include "channel/accountcentre/JVRefreshViewController.h"

// The strategy articles of the game ("Sdkdetail/gonglue"), the first page of the
// strategy tab: rows of title, date and picture, paged, no pull-to-refresh. An empty
// first page shows the notice "此游戏暂无攻略，敬请期待哦~" over the list. A row opens
// its article's web page (http or https only) on the tab's navigation controller.
// Made with new. Main queue.
class JVStrategyVC : public JVRefreshViewController {
public:
    static constexpr double kRowHeight = 243;
    static constexpr char kEmptyText[] = "此游戏暂无攻略，敬请期待哦~";

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    // Clear background, the row nib and height, then the first page.
    void _initUI();

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // Pushes the article's web page; a link that is no web page opens nothing.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    // username, gid, cpsId, type "ios", appid; the rows are a page object without
    // status.
    static PageRequest request();
};

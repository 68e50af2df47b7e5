#pragma once

#include <memory>
#include <string>

#include "channel/accountcentre/JVRefreshViewController.h"

// Page "活动" of the Welfare tab: the game's activity posts, paged, with
// pull-to-refresh. A first page without rows shows the notice "此游戏暂无活动，敬请期待哦~"
// over the table; a tap on a row pushes the post's web page (http and https
// addresses only), whose back control returns here. Created in code; main queue.
class JVActivityVC : public JVRefreshViewController {
public:
    static constexpr char kEmptyNotice[] = "此游戏暂无活动，敬请期待哦~";

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};

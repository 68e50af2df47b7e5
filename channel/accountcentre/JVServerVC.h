#pragma once

#include <memory>

#include "channel/accountcentre/JVRefreshViewController.h"

// Page "开服" of the Welfare tab: the game's server openings, asked for page by page
// with the game id alone. The first page is asked for once, when the view loads;
// there is no pull-to-refresh until a first page is lost: the page lives as long
// as the account centre, so a pull then asks for it again. When the first page
// says servers open dynamically ("auto"), an explanation stands above the rows.
// Storyboard "JVSuTabBarVC", identifier "JVServerVC"; main queue.
class JVServerVC : public JVRefreshViewController {
public:
    static constexpr char kHeadTitle[] = "开服说明：动态开服";
    static constexpr char kHeadText[] = "动态开服即上一区服玩家人数达到要求后自动开启下一区服，请以游戏内具体区服为准";
    static constexpr double kRowHeight = 44;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    // The dynamic-opening explanation, made on first use.
    const std::shared_ptr<ui::View>& headView();

protected:
    void pageFailed(bool firstPage) override;

private:
    std::shared_ptr<ui::View> headView_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVInputViewDelegate.h"
#include "channel/accountcentre/JVPingCommit.h"
#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/ui/DropdownMenuDataSource.h"
#include "platform/ui/DropdownMenuDelegate.h"

class JVInputView;
class JVPingModel;
namespace ui {
class DropdownMenu;
class ImageView;
}  // namespace ui

// Page "评论" of the strategy tab: a banner opening the review rules, the title row
// "游戏点评" with the sort menu ("按时间" / "按热度"), and the game's reviews, paged,
// with pull-to-refresh, and the comment bar that posts a review. A row opens the
// review's detail with the list's own record.
// Created with new; main queue.
class JVPingVC : public JVRefreshViewController,
                 public ui::DropdownMenuDataSource,
                 public ui::DropdownMenuDelegate,
                 public JVInputViewDelegate {
public:
    static constexpr char kTitle[] = "游戏点评";
    static constexpr char kRulesTitle[] = "评论规则";
    static constexpr char kRulesPath[] = "Agreement/yz";
    static constexpr double kBannerHeight = 44;
    static constexpr double kTitleRowHeight = 30;
    static constexpr double kBarHeight = 44;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The container sizes the view after it loads: laid out again then, while the
    // bar is idle (an edited bar rides the keyboard on its own).
    void viewWillLayoutSubviews() override;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    long numberOfOptionsInDropdownMenu(ui::DropdownMenu& menu) override;
    double heightForOptionAtIndex(ui::DropdownMenu& menu, long index) override;
    std::string titleForOptionAtIndex(ui::DropdownMenu& menu, long index) override;
    void didSelectOptionAtIndex(ui::DropdownMenu& menu, long index, const std::string& optionTitle) override;

    // Takes the bar's text, clears the bar and posts the text; not while a post is
    // under way.
    void inputViewDidClickSendButton(JVInputView& bar) override;
    // Posts text as a review and shows the server's message (one post at a time).
    void doCommitWithText(const std::string& text);
    // The review rules page.
    void goToRoleVC();

    const std::shared_ptr<ui::ImageView>& picView();
    const std::shared_ptr<ui::View>& topView();
    const std::shared_ptr<ui::DropdownMenu>& menu();
    const std::shared_ptr<JVInputView>& inputView();

    std::vector<std::string> menuArr;
    int64_t flag = 1;  // px: 0 by time, 1 by heat
    // The records of the rows, one per row of dataSource.
    std::vector<std::shared_ptr<JVPingModel>> records;

protected:
    void removeAllRows() override;
    void appendRows(const base::Value& rows) override;

private:
    void layoutPage();

    std::shared_ptr<ui::ImageView> picView_;
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::DropdownMenu> menu_;
    std::shared_ptr<JVInputView> inputView_;
    JVPingCommit commit_;
};

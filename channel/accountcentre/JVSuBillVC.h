#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/ui/DropdownMenuDataSource.h"
#include "platform/ui/DropdownMenuDelegate.h"

namespace ui {
class Button;
class DropdownMenu;
class Label;
}  // namespace ui

// The ledger of one wallet: platform coins (isPtb), star coins (isStars) or
// vouchers (neither), set by the opener before the view loads. Two tabs list what
// came in and what went out; the voucher and star-coin ledgers filter by kind with
// a drop-down menu whose choice is sent as "screen" (0 at first, 1 after a tab
// switch, the chosen entry counted from 1 after a choice). Paged. Storyboard
// "JVSuTabBarVC", identifier "JVSuBillVC". Main queue.
class JVSuBillVC : public JVRefreshViewController,
                   public ui::DropdownMenuDataSource,
                   public ui::DropdownMenuDelegate {
public:
    static constexpr double kRowHeight = 45;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // Action of both tab buttons: shows the tab's list from its first page.
    void doTypeBtnClick(ui::Button& sender);
    // The filter menu, made on first use.
    const std::shared_ptr<ui::DropdownMenu>& menu();

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    long numberOfOptionsInDropdownMenu(ui::DropdownMenu& menu) override;
    double heightForOptionAtIndex(ui::DropdownMenu& menu, long index) override;
    std::string titleForOptionAtIndex(ui::DropdownMenu& menu, long index) override;
    // A choice asks for the first page filtered by it.
    void didSelectOptionAtIndex(ui::DropdownMenu& menu, long index, const std::string& optionTitle) override;

    bool isPtb = false;
    bool isStars = false;
    std::string url;                   // path of the list now shown
    int64_t flag = 0;                  // the filter sent as "screen"
    std::vector<std::string> menuArr;  // the filter entries now offered
    // Outlets of the scene.
    std::shared_ptr<ui::View> bgView;  // the bar that carries the filter menu
    std::shared_ptr<ui::Button> oneBtn;
    std::shared_ptr<ui::Button> twoBtn;
    std::shared_ptr<ui::View> indicator;
    std::shared_ptr<ui::Label> showL;
    std::weak_ptr<ui::Button> nowBtn;

private:
    struct Ledger;
    const Ledger& ledger() const;
    bool onFirstTab() const;

    std::shared_ptr<ui::DropdownMenu> menu_;
};

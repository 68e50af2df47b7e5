#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class Label;
class ScrollView;
class TableView;
}  // namespace ui
class JVShowLabel;

// Page "福利" of the Welfare tab: three cards read once from "Sdkdetail/fuli" when
// the view loads: the rebate text with a button that moves the account centre to
// its customer-service tab, the VIP level table (heading row first; four rows or
// more fold to four), and the welfare text (four lines or more fold to three). The
// page lives as long as the account centre: once a request has not filled it, a
// pull on the page asks again. Storyboard "JVSuTabBarVC", identifier
// "JVWelfareVC"; main queue.
class JVWelfareVC : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kFoldedTableHeight = 176;  // the heading and three levels
    static constexpr double kFuliBottomWithoutButton = 16;
    // The account centre's customer-service tab.
    static constexpr size_t kServiceTabIndex = 4;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The welfare request; a reply with "a" 1 fills the cards, any other outcome
    // says why and offers the pull that asks again.
    void loadData();
    // Actions of the scene's buttons.
    void doFanliBtnClick();
    void showFuliOrClose(ui::Button& sender);
    void doVipBtnClick(ui::Button& sender);

    // Three line heights of the welfare text's font, rounded up.
    double foldedFuliHeight() const;

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    // Outlets of the scene; the constraints are the heights and gaps they set.
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::View> fanliView;
    std::shared_ptr<ui::Label> fanliL;
    std::shared_ptr<ui::Button> fanliBtn;
    std::shared_ptr<ui::View> vipView;
    std::shared_ptr<ui::TableView> tableView;
    double tableViewH = 0;
    double tableViewBottom = 0;  // under the table: room for vipBtn
    std::shared_ptr<ui::Button> vipBtn;
    std::shared_ptr<ui::View> fuliView;
    std::shared_ptr<JVShowLabel> fuliL;
    double fuliH = 0;
    double fuliBottom = 0;  // under the text: room for fuliBtn
    std::shared_ptr<ui::Button> fuliBtn;
    // The VIP table's rows: {"item1", "item2"}, the heading first once a reply came.
    std::vector<base::Value> dataSource;

private:
    // Says why the cards were not filled and offers the pull that asks again.
    void notFilled(const std::string& why);
    void endPull();
    void fill(const base::Value& payload);
};

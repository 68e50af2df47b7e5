#pragma once

#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "channel/accountcentre/JVSuCouponModel.h"

namespace ui {
class Button;
}

// "我的抵扣券": the vouchers the player holds, by status ("可用" usable, "已使用"
// used, "不可用" unusable) chosen in a bar of three buttons under the navigation
// bar; paged. Made with new and pushed by the voucher claim screen. Main queue.
class JVSuMyCouponVC : public JVRefreshViewController {
public:
    static constexpr char kTitle[] = "我的抵扣券";
    static constexpr double kBarHeight = 45;
    static constexpr int kFirstStatusTag = 10;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The status bar, made on first use: the three status buttons (tags 10, 11, 12)
    // and the selection line under the selected one.
    const std::shared_ptr<ui::View>& topView();
    // Selects the tapped status and asks for its first page; the selected button is
    // disabled, so it takes no tap.
    void btnClick(ui::Button& sender);

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    std::vector<std::shared_ptr<JVSuCouponModel>> coupons;
    std::weak_ptr<ui::View> indicator;
    std::weak_ptr<ui::Button> nowBtn;
    std::string status;
    std::vector<std::string> statusArr;

protected:
    void removeAllRows() override;
    void appendRows(const base::Value& rows) override;

private:
    std::shared_ptr<ui::View> topView_;
};

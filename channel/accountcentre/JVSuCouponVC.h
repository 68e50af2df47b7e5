#pragma once

#include <memory>
#include <vector>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "channel/accountcentre/JVSuCouponClaim.h"
#include "channel/accountcentre/JVSuCouponModel.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// "抵扣券领取": the vouchers the player can claim for this game, claimed one by one
// (a tap on a row) or all at once, for the sub-account of this login. Claimed
// vouchers fold away (row height 0). The right bar button opens the player's own
// vouchers. Storyboard "JVSuTabBarVC", identifier "JVSuCouponVC"; the list comes
// whole when the view loads, and again after a claim lost on its way. Claims take
// no second tap until their reply. Main queue.
class JVSuCouponVC : public JVRefreshViewController {
public:
    static constexpr char kTitle[] = "抵扣券领取";
    static constexpr char kClaimed[] = "领取成功";
    static constexpr double kRowHeight = 110;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // Asks for the whole list.
    void tableViewDidTriggerHeaderRefresh() override;
    // Claims every voucher of the game; on success the list empties.
    void getAllCoupons();
    // Opens the box app's address of the login reply.
    void goToBox();
    // Pushes the player's own vouchers.
    void goToMyCouponVC();
    // "我的抵扣券", the right bar button; made on first use.
    const std::shared_ptr<ui::Button>& navBtn();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // Claims the row's voucher.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The vouchers of the list, in order; claimed ones stay until the screen closes.
    std::vector<std::shared_ptr<JVSuCouponModel>> coupons;
    // Outlets of the scene.
    std::shared_ptr<ui::Label> tipL;
    std::shared_ptr<ui::Button> allBtn;
    std::shared_ptr<ui::Button> boxBtn;

protected:
    void removeAllRows() override;
    void appendRows(const base::Value& rows) override;

private:
    std::shared_ptr<JVSuCouponVC> self();

    std::shared_ptr<ui::Button> navBtn_;
    JVSuCouponClaim claim_;
};

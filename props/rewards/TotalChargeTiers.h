#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "props/core/TCList.h"
#include "props/core/TCSBList.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/rewards/PropsRewardClaim.h"

namespace ui {
class TableView;
class View;
}  // namespace ui
class PropsPageCell;

// The tier table of a total-charge activity, owned by the landscape page and by the
// portrait tier cell alike: rows VZTCChildCell, each tier's title led by its
// activity's caption (sendertitle). A row's claim button claims its tier through
// the owner: "/getprop/cumulative" with good_id = the tier's full_id and remarks =
// the id of the activity shown, one claim at a time; success shows "领取成功" and
// sends the owner's reload event with the menu id. Main queue only.
class TotalChargeTiers : public ui::TableViewDataSource, public std::enable_shared_from_this<TotalChargeTiers> {
public:
    static constexpr char kClaimPath[] = "/getprop/cumulative";

    // The table at frame (points) in parent, claiming for owner.
    static std::shared_ptr<TotalChargeTiers> make(ui::View& parent, ui::Rect frame, double rowHeight,
                                                  const std::shared_ptr<PropsPageCell>& owner);

    // Shows the tiers of the activity (none without one), which it does not keep.
    void show(const std::shared_ptr<const VZTotalChargeModel>& model, const TCList* activity);
    // Claims the tier of the full id for the activity shown; nothing while a claim
    // is on its way.
    void claim(const std::string& tierId);

    const std::vector<TCSBList>& listArray() const { return listArray_; }
    // The id of the activity shown ("" without one).
    const std::string& activityId() const { return activityId_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    explicit TotalChargeTiers(const std::shared_ptr<PropsPageCell>& owner) : owner_(owner) {}

    std::weak_ptr<PropsPageCell> owner_;
    std::shared_ptr<const VZTotalChargeModel> model_;
    std::string activityId_;
    std::vector<TCSBList> listArray_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<PropsRewardClaim> claim_ = std::make_shared<PropsRewardClaim>();
};

/*
 * Lists the tiers of one total-charge activity in a table and sends their claims. show stores the
 * model, the activity's id and its tiers, then reloads; the table reads them back through the data
 * source methods, and a row's event returns to claim with its tier id.
 */
#include "props/rewards/TotalChargeTiers.h"

#include "platform/ui/TableView.h"
#include "props/rewards/VZTCChildCell.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPageRegistry.h"
#include "props/screens/PropsPlainTable.h"

namespace {

const PropsPageRegistry::Page& rowPage() {
    static const PropsPageRegistry::Page page = PropsPageRegistry::page<VZTCChildCell>("VZTCChildCell");
    return page;
}

}  // namespace

// Rows take weak references to this object, which works only while a shared_ptr owns it; hence a
// factory.
std::shared_ptr<TotalChargeTiers> TotalChargeTiers::make(ui::View& parent, ui::Rect frame, double rowHeight,
                                                         const std::shared_ptr<PropsPageCell>& owner) {
    std::shared_ptr<TotalChargeTiers> tiers(new TotalChargeTiers(owner));
    tiers->tableView_ =
        PropsPlainTable::addList(parent, frame, rowHeight, rowPage().factory, rowPage().name, tiers);
    return tiers;
}

// A null activity, or one without a list, empties the table. The reload comes last because it
// makes the table ask for the new rows.
void TotalChargeTiers::show(const std::shared_ptr<const VZTotalChargeModel>& model, const TCList* activity) {
    model_ = model;
    activityId_ = activity ? activity->ID.value_or("") : "";
    listArray_.clear();
    if (activity && activity->list) {
        // Each tier is copied, since the activity's title is written into it and the model is
        // const.
        for (TCSBList tier : *activity->list) {
            tier.sendertitle = activity->title;
            listArray_.push_back(std::move(tier));
        }
    }
    tableView_->reloadData();
}

// The tier id becomes the goodId and the activity's id the remark. Without an owner or model
// nothing is sent.
void TotalChargeTiers::claim(const std::string& tierId) {
    auto owner = owner_.lock();
    if (!owner || !model_) return;
    claim_->send(owner, {model_->menu_id.value_or(""), tierId, activityId_, kClaimPath});
}

long TotalChargeTiers::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(listArray_.size()); }

std::shared_ptr<ui::TableViewCell> TotalChargeTiers::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           const ui::IndexPath& indexPath) {
    auto row = std::static_pointer_cast<VZTCChildCell>(tableView.dequeueReusableCell(rowPage().name, indexPath));
    const size_t index = static_cast<size_t>(indexPath.row);
    // An index past the list returns the dequeued row unbound instead of reading out of range.
    if (index >= listArray_.size()) return row;
    row->binData(listArray_[index]);
    // The tier's id, not the tier: a copy of its prizes for each row bound would
    // cost as much as the prizes are many.
    row->setEventHandlerBlock([weak = weak_from_this(), tierId = listArray_[index].full_id.value_or("")](
                                  long, const std::any&) {
        if (auto tiers = weak.lock()) tiers->claim(tierId);
    });
    return row;
}

/*
 * Fills the right pane's cell with the tiers of one activity. drawIt creates the tier table, which
 * claims through this cell as its owner, and must run before the bind, which picks the activity
 * and hands it to the table.
 */
#include "props/rewards/VZPorTotalChargeRightCell.h"

#include "platform/ui/DesignScale.h"
#include "props/rewards/TotalChargeTiers.h"
#include "props/rewards/VZTCChildCell.h"

void VZPorTotalChargeRightCell::drawIt() {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    tiers_ = TotalChargeTiers::make(*contentView(), ui::DesignScale::P({0, 12, 290, 360}),
                                    ui::DesignScale::P(VZTCChildCell::kRowHeight),
                                    std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZPorTotalChargeRightCell::bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model,
                                                       long index) {
    // A header of another model type casts to null and ends up as a table without tiers.
    tcmodel_ = std::dynamic_pointer_cast<const VZTotalChargeModel>(model);
    listobj_.reset();
    const auto* activities =
        tcmodel_ && tcmodel_->menu_info && tcmodel_->menu_info->list ? &*tcmodel_->menu_info->list : nullptr;
    if (activities && !activities->empty()) {
        const bool inside = index >= 0 && static_cast<size_t>(index) < activities->size();
        // An index outside the list takes the first activity: with two activities, 5 becomes 0.
        listobj_ = (*activities)[inside ? static_cast<size_t>(index) : 0];
    }
    tiers_->show(tcmodel_, listobj_ ? &*listobj_ : nullptr);
}

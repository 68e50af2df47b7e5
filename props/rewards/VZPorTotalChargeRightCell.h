#pragma once

#include <memory>
#include <optional>

#include "props/core/TCList.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/screens/PropsTierCell.h"

class TotalChargeTiers;

// The tier cell of the portrait total-charge page: the one row of its right pane
// (VZPorPrivilegeRightVc), showing the tier table (TotalChargeTiers) of the
// activity at the index the pane passes, or of the first activity when the index
// is past the list. Its claims go out with the role the pane gives and report
// through the pane's event block. Main queue only.
class VZPorTotalChargeRightCell : public PropsTierCell {
public:
    using PropsTierCell::PropsTierCell;

    void bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long index) override;

    const std::shared_ptr<const VZTotalChargeModel>& tcmodel() const { return tcmodel_; }
    const std::optional<TCList>& listobj() const { return listobj_; }
    const std::shared_ptr<TotalChargeTiers>& tiers() const { return tiers_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<const VZTotalChargeModel> tcmodel_;
    std::optional<TCList> listobj_;
    std::shared_ptr<TotalChargeTiers> tiers_;
};

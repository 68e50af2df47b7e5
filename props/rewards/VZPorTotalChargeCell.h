#pragma once

#include <memory>
#include <optional>

#include "props/core/TCList.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/screens/VZPorContentGiftCell.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui
class TotalChargeLines;
class VZPorPrivilegeMenuController;
class VZPorPrivilegeRightVc;

// The portrait total-charge page (menu 6) of the gift and discount screens: the
// activities as the rows of the sub-menu (VZPorPrivilegeMenuController), the
// chosen one's rule text, money line and countdown line, its tiers in the right
// pane (VZPorPrivilegeRightVc with VZPorTotalChargeRightCell), and the daily-gift
// badge. The screen's sub index picks the activity; one past the list shows the
// first activity in the page, the sub-menu and the pane alike. A row chosen in the
// sub-menu is shown and reported through selectBlock. Every activity with time
// left counts down (TotalChargeLines). Binds only for its own menu id.
class VZPorTotalChargeCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "6";

    using VZPorContentGiftCell::VZPorContentGiftCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;
    // Shows the activity's rule text, money line and countdown line.
    void switchingData(const TCList& activity);
    // The sub-menu's choice of row.
    void selectRow(long row);

    const std::shared_ptr<VZTotalChargeModel>& tcmodel() const { return tcmodel_; }
    const std::optional<TCList>& listModel() const { return listModel_; }
    long currentindex() const { return currentindex_; }
    const std::shared_ptr<VZPorPrivilegeMenuController>& propsMenuVC() const { return propsMenuVC_; }
    const std::shared_ptr<VZPorPrivilegeRightVc>& rightDataVC() const { return rightDataVC_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<TotalChargeLines>& lines() const { return lines_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZTotalChargeModel> tcmodel_;
    std::optional<TCList> listModel_;
    long currentindex_ = 0;
    std::shared_ptr<VZPorPrivilegeMenuController> propsMenuVC_;
    std::shared_ptr<VZPorPrivilegeRightVc> rightDataVC_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<TotalChargeLines> lines_;
};

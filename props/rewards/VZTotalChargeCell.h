#pragma once

#include <memory>
#include <vector>

#include "props/core/VZTotalChargeModel.h"
#include "props/screens/VZRightViewCell.h"

namespace ui {
class ScrollView;
}
class TotalChargeLines;
class TotalChargeTiers;
class VZTCMenuBtn;

// The landscape total-charge page (menu 6) of the gift and discount screens: the
// activities as a strip of at most six tabs, the selected one's rule text, money
// line, countdown line and tier table (TotalChargeTiers), and the daily-gift
// badge. The selected tab keeps its place across binds; when a bind brings fewer
// activities than that place, the first tab is selected. The countdowns of the
// shown tabs run (TotalChargeLines). Binds only for its own menu id.
class VZTotalChargeCell : public VZRightViewCell {
public:
    static constexpr char kMenuId[] = "6";
    static constexpr size_t kTabs = 6;
    static constexpr double kTabWidth = 78;  // design points

    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;
    // Selects the tab and shows its activity.
    void tapTCPropsView(const VZTCMenuBtn& button);

    const std::shared_ptr<VZTotalChargeModel>& tcmodel() const { return tcmodel_; }
    const std::vector<std::shared_ptr<VZTCMenuBtn>>& menuArray() const { return menuArray_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<TotalChargeLines>& lines() const { return lines_; }
    const std::shared_ptr<TotalChargeTiers>& tiers() const { return tiers_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZTotalChargeModel> tcmodel_;
    std::vector<std::shared_ptr<VZTCMenuBtn>> menuArray_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<TotalChargeLines> lines_;
    std::shared_ptr<TotalChargeTiers> tiers_;
};

#pragma once

#include <memory>

#include "props/core/VZHolidayGiftModel.h"
#include "props/screens/VZRightViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class HolidayWelfareBoard;

// The landscape holiday welfare page (menu 10) of the gift screens: the holiday
// title as a banner (filled with the "fontchange" pattern, outlined, shadowed, a
// fixed 20 points) on its header image, the tip (rule_1), the activity and its tier
// cards (HolidayWelfareBoard), the ended-activity notice without tiers, and the
// daily-gift badge. Binds only for its own menu id.
class VZHolidayWelfareCell : public VZRightViewCell {
public:
    static constexpr char kMenuId[] = "10";

    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZHolidayGiftModel>& hgmodel() const { return hgmodel_; }
    const std::shared_ptr<HolidayWelfareBoard>& board() const { return board_; }
    const std::shared_ptr<ui::ImageView>& topBg() const { return topBg_; }
    const std::shared_ptr<ui::Label>& holidayLabel() const { return holidayLabel_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZHolidayGiftModel> hgmodel_;
    std::shared_ptr<HolidayWelfareBoard> board_;
    std::shared_ptr<ui::ImageView> topBg_;
    std::shared_ptr<ui::Label> holidayLabel_;
};

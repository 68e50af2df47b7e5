#pragma once

#include <memory>

#include "props/core/VZHolidayGiftModel.h"
#include "props/screens/VZPorContentGiftCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class HolidayWelfareBoard;

// The portrait holiday welfare page (menu 10) of the gift screens: the holiday
// title in the base title, the tip (rule_1) at the bottom, the activity and its
// tier cards two a row (HolidayWelfareBoard), the ended-activity notice without
// tiers, and the daily-gift badge. Binds only for its own menu id.
class VZPorHolidayWelfareCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "10";

    using VZPorContentGiftCell::VZPorContentGiftCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZHolidayGiftModel>& hgmodel() const { return hgmodel_; }
    const std::shared_ptr<HolidayWelfareBoard>& board() const { return board_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZHolidayGiftModel> hgmodel_;
    std::shared_ptr<HolidayWelfareBoard> board_;
};

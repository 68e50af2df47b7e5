#pragma once

#include <memory>

#include "props/core/VZOnlineTimeModel.h"
#include "props/screens/VZPorContentGiftCell.h"

class OnlineWelfareGrid;

// The portrait online-time welfare page (menu 8) of the gift and discount
// screens: the base page's tip, title and rules over the grid of
// online-time rows and recharge levels (OnlineWelfareGrid with VZPorOWChildCell rows), the
// ended-activity notice without rows, and the daily-gift badge. Binds only for its
// own menu id.
class VZPorOnlineWelfareCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "8";

    using VZPorContentGiftCell::VZPorContentGiftCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZOnlineTimeModel>& otmodel() const { return otmodel_; }
    const std::shared_ptr<OnlineWelfareGrid>& grid() const { return grid_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZOnlineTimeModel> otmodel_;
    std::shared_ptr<OnlineWelfareGrid> grid_;
};

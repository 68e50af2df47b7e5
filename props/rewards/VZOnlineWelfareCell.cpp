/*
 * Puts the online-time grid on the landscape base page and fills it from the menu's model. drawIt
 * makes the grid, so it must run before a bind. binDataWithEvent ignores other menus, then updates
 * badge, header, notice and grid, and keeps the model for the badge tap.
 */
#include "props/rewards/VZOnlineWelfareCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/rewards/OnlineWelfareGrid.h"
#include "props/rewards/VZOWChildCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZOnlineWelfareCell::drawIt() {
    VZRightViewCell::drawIt();
    // The line's frame is already scaled, so the division gives design points again. The width
    // below shrinks as x grows: x = 30 gives 450, and the right edge stays at 480.
    const double x = titleLeftLine()->frame().x() / ui::DesignScale::landscapeScale();
    grid_ = OnlineWelfareGrid::make(
        {true, {x, 136, 545 - x - 65, 32}, {}, 48, 64, {321, 76, 159, 20}, {321, 98, 159, 20}, {0, 0, 149, 20}, 12,
         367 - 168, PropsPageRegistry::page<VZOWChildCell>("VZOWChildCell")},
        std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZOnlineWelfareCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    otmodel_ = modelFor<VZOnlineTimeModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), otmodel_ ? otmodel_->day_gift_get : 0, true);
    PropsGiftLooks::showHeader(*this, otmodel_.get());
    // Set after showHeader so that this frame is the one that stands.
    ruleLabel()->setFrame(ui::DesignScale::L({30, 92, 280, 40}));
    ruleLabel()->setNumberOfLines(0);
    const bool empty = !otmodel_ || !otmodel_->menu_info || !otmodel_->menu_info->list || otmodel_->menu_info->list->empty();
    nosetLabel()->setHidden(!empty);
    grid_->bind(otmodel_);
}

void VZOnlineWelfareCell::dayGiftImageClick() {
    if (!otmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               otmodel_->menu_id.value_or(""), true);
}

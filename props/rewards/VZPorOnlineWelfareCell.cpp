/*
 * Puts the online-time grid on the portrait base page and fills it from the menu's model. drawIt
 * makes the grid, which a bind then relies on; the model is kept so that a badge tap can claim
 * with its menu id.
 */
#include "props/rewards/VZPorOnlineWelfareCell.h"

#include "platform/ui/Label.h"
#include "props/rewards/OnlineWelfareGrid.h"
#include "props/rewards/VZPorOWChildCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZPorOnlineWelfareCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    grid_ = OnlineWelfareGrid::make(
        {false, {22, 95, 325, 20}, {320, 25}, 38, 50, {185, 30, 159, 16}, {185, 48, 159, 16}, {0, 0, 157, 16}, 11,
         348, PropsPageRegistry::page<VZPorOWChildCell>("VZPorOWChildCell")},
        std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZPorOnlineWelfareCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    otmodel_ = modelFor<VZOnlineTimeModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), otmodel_ ? otmodel_->day_gift_get : 0, false);
    PropsGiftLooks::showHeader(*this, otmodel_.get(), PropsGiftLooks::BottomTip::Base);
    // A missing model, menu info or list counts as empty, just as a list without entries does. The
    // order of the tests keeps each dereference behind its own check.
    const bool empty = !otmodel_ || !otmodel_->menu_info || !otmodel_->menu_info->list || otmodel_->menu_info->list->empty();
    nosetLabel()->setHidden(!empty);
    // Bound in the empty case too, so the grid is also told when the rows are gone.
    grid_->bind(otmodel_);
}

void VZPorOnlineWelfareCell::dayGiftImageClick() {
    if (!otmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               otmodel_->menu_id.value_or(""), false);
}

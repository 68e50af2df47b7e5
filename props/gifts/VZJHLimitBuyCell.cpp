/*
 * Puts a pack list on the landscape base page and, on a bind for its own menu id, passes one model
 * to the daily-gift badge, the header and the list in turn. The model is kept because a later
 * badge tap claims with its menu id.
 */
#include "props/gifts/VZJHLimitBuyCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/VZLimitBuyChildCell.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZJHLimitBuyCell::drawIt() {
    VZRightViewCell::drawIt();
    // The line's frame is in scaled units while the list's other numbers are design points, so x
    // is divided by k: 90 at a scale of 1.5 goes in as 60.
    const double k = ui::DesignScale::landscapeScale();
    list_ = PropsLimitBuyList::make(
        {true,
         {titleLeftLine()->frame().x() / k, 130, 465, 207},
         105,
         PropsPageRegistry::page<VZLimitBuyChildCell>("VZLimitBuyChildCell"),
         "VADUVIVO.bundle/gifts/limitbuy_bottombg",
         {150, 341, 217, 8},
         {150, 180, 480, 46}},
        std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZJHLimitBuyCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    model_ = modelFor<VZJHPropsModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), model_ ? model_->day_gift_get : 0, true);
    PropsGiftLooks::showHeader(*this, model_.get());
    list_->bind(model_);
}

void VZJHLimitBuyCell::dayGiftImageClick() {
    if (!model_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               model_->menu_id.value_or(""), true);
}

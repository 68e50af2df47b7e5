/*
 * Binds the portrait page in one pass: the model is kept, then the badge, the header and the list
 * are refreshed from it, also when it is null. drawIt makes the list and so has to precede the
 * first bind.
 */
#include "props/privilege/VZJHPorLargeBillCell.h"

#include "props/privilege/PropsLargeBillList.h"
#include "props/privilege/VZJHPorLargeBillChildCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZJHPorLargeBillCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    // The list is handed this cell through shared_from_this(), which needs a shared owner, so
    // drawIt can't be called from a constructor.
    list_ = PropsLargeBillList::make(
        {false,
         {25, 95, 335, 370},
         128,
         PropsPageRegistry::page<VZJHPorLargeBillChildCell>("VZJHPorLargeBillChildCell"),
         {80, 220, 260, 46}},
        std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZJHPorLargeBillCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    model_ = modelFor<VZJHPropsModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), model_ ? model_->day_gift_get : 0, false);
    PropsGiftLooks::showHeader(*this, model_.get(), PropsGiftLooks::BottomTip::Raised);
    list_->bind(model_);
}

void VZJHPorLargeBillCell::dayGiftImageClick() {
    if (!model_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               model_->menu_id.value_or(""), false);
}

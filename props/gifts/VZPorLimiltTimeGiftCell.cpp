/*
 * Draws the time-limited offer's table on top of the base page and refills it, the header and the
 * badge when menu 2 is bound. The model of the last such bind also serves the badge's tap, which
 * does nothing while there is none.
 */
#include "props/gifts/VZPorLimiltTimeGiftCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "props/gifts/PropsTimeLimitList.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZPorLimiltTimeGiftCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    // The table is handed the base page's nosetLabel here, so the base page has to be drawn first.
    list_ = PropsTimeLimitList::make(false, ui::DesignScale::P({22, 95, 325, 382}), {190, 28, 158, 30},
                                     std::static_pointer_cast<PropsPageCell>(shared_from_this()), nosetLabel());
}

void VZPorLimiltTimeGiftCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    timeLimitModel_ = modelFor<VZTimeLimitGiftModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), timeLimitModel_ ? timeLimitModel_->day_gift_get : 0, false);
    PropsGiftLooks::showHeader(*this, timeLimitModel_.get(), PropsGiftLooks::BottomTip::Raised);
    list_->bind(menuId, timeLimitModel_);
}

void VZPorLimiltTimeGiftCell::dayGiftImageClick() {
    if (!timeLimitModel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               timeLimitModel_->menu_id.value_or(""), false);
}

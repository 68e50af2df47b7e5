/*
 * Adds the offer's list to the landscape base page and passes each bind for its own menu id to the
 * badge, the header and the list. The base has to draw first, as the list takes its place from the
 * title line and the rule label.
 */
#include "props/gifts/VZLimiltTimeGiftCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/gifts/PropsTimeLimitList.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZLimiltTimeGiftCell::drawIt() {
    VZRightViewCell::drawIt();
    const double x = titleLeftLine()->frame().x();
    const double y = ruleLabel()->frame().maxY();
    // x and y are scaled already, so the size is what remains up to fixed edges, right at 545 - 65
    // = 480 and bottom at 367: at scale 1, x 80 and y 100 give 400 by 267.
    list_ = PropsTimeLimitList::make(true, {x, y, ui::DesignScale::L(545) - x - ui::DesignScale::L(65), ui::DesignScale::L(367) - y},
                                     {280, 65, 200, 25}, std::static_pointer_cast<PropsPageCell>(shared_from_this()),
                                     nosetLabel());
}

void VZLimiltTimeGiftCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    timeLimitModel_ = modelFor<VZTimeLimitGiftModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), timeLimitModel_ ? timeLimitModel_->day_gift_get : 0, true);
    PropsGiftLooks::showHeader(*this, timeLimitModel_.get());
    list_->bind(menuId, timeLimitModel_);
}

void VZLimiltTimeGiftCell::dayGiftImageClick() {
    if (!timeLimitModel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               timeLimitModel_->menu_id.value_or(""), true);
}

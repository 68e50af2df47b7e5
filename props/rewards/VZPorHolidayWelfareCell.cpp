/*
 * Puts the holiday board on the portrait base page and fills it from the menu's model. drawIt
 * makes the board from portrait measures and must run before a bind. binDataWithEvent ignores
 * other menus, sends the model to badge, header and board, and keeps it for the badge tap.
 */
#include "props/rewards/VZPorHolidayWelfareCell.h"

#include "platform/ui/Label.h"
#include "props/rewards/HolidayWelfareBoard.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZPorHolidayWelfareCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    board_ = HolidayWelfareBoard::make({false,
                                        {28, 90, 94, 78},
                                        {225, 95, 110, 70},
                                        {40, 65, 290, 20},
                                        {60, 85, 269, 20},
                                        {180, 28, 158, 30},
                                        18,
                                        11,
                                        0,
                                        {25, 160, 320, 305},
                                        {5, 0, 5, 0}},
                                       std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZPorHolidayWelfareCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    hgmodel_ = modelFor<VZHolidayGiftModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), hgmodel_ ? hgmodel_->day_gift_get : 0, false);
    PropsGiftLooks::showHeader(*this, hgmodel_.get(), PropsGiftLooks::BottomTip::Base);
    // Has to follow showHeader, so that the label ends up blank whatever the header wrote.
    ruleLabel()->setText("");  // the page shows no rules
    // This call also fills the board; it returns true when there is something to show, and the
    // notice is hidden then.
    nosetLabel()->setHidden(board_->bind(hgmodel_));
}

void VZPorHolidayWelfareCell::dayGiftImageClick() {
    // The claim needs the bound model's menu id, so a tap before that does nothing.
    if (!hgmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               hgmodel_->menu_id.value_or(""), false);
}

/*
 * Builds the table of packs once, when the page is drawn, and refills it together with the header
 * texts and the daily-gift badge on a bind for menu 7. The bound model is kept, so that a later
 * tap on the badge claims with that model's menu id. Drawing has to come before the first bind,
 * which uses the table without a check.
 */
#include "props/gifts/VZPorJHLimitBuyCell.h"

#include "platform/ui/Button.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/VZPorLimitBuyChildCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

void VZPorJHLimitBuyCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    list_ = PropsLimitBuyList::make({false,
                                     {25, 95, 335, 360},
                                     96,
                                     PropsPageRegistry::page<VZPorLimitBuyChildCell>("VZPorLimitBuyChildCell"),
                                     "VADUVIVO.bundle/portrait/limitbuy_bottombg",
                                     {75, 460, 217, 8},
                                     {80, 220, 260, 46}},
                                    std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZPorJHLimitBuyCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    model_ = modelFor<VZJHPropsModel>(menuId, data);
    // No model for the menu counts as 0 for the badge, and the table is then bound to null.
    PropsDailyGiftBadge::bindLater(dayGiftImage(), model_ ? model_->day_gift_get : 0, false);
    PropsGiftLooks::showHeader(*this, model_.get(), PropsGiftLooks::BottomTip::Raised);
    list_->bind(model_);
}

void VZPorJHLimitBuyCell::dayGiftImageClick() {
    if (!model_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               model_->menu_id.value_or(""), false);
}

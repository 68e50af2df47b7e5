/*
 * Keeps the landscape page in step with its model. drawIt builds the list once; each bind for menu
 * 18 replaces model_ and refreshes the badge, the labels and the list from it, also when the new
 * model is null. drawIt has to run before the first bind, which uses list_ unchecked.
 */
#include "props/privilege/VZJHLargeBillCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/privilege/PropsLargeBillList.h"
#include "props/privilege/VZJHLargeBillChildCell.h"
#include "props/screens/PropsDailyGiftBadge.h"

void VZJHLargeBillCell::drawIt() {
    VZRightViewCell::drawIt();
    const double k = ui::DesignScale::landscapeScale();
    // The list frame is in design points, so the line's already scaled x is divided by k: at k = 2
    // an x of 60 goes in as 30.
    list_ = PropsLargeBillList::make(
        {true,
         {titleLeftLine()->frame().x() / k, 130, 465, 237},
         130,
         PropsPageRegistry::page<VZJHLargeBillChildCell>("VZJHLargeBillChildCell"),
         {150, 180, 480, 46}},
        std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZJHLargeBillCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    // Data for another menu returns before model_ changes, so the page stays as it was.
    if (menuId != kMenuId) return;
    model_ = modelFor<VZJHPropsModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), model_ ? model_->day_gift_get : 0, true);
    topTipLabel()->setText(model_ ? model_->rule_1.value_or("") : "");
    titleLabel()->setText(model_ ? model_->title.value_or("") : "");
    ruleLabel()->setText(model_ ? model_->rule_2.value_or("") : "");
    list_->bind(model_);
}

void VZJHLargeBillCell::dayGiftImageClick() {
    if (!model_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               model_->menu_id.value_or(""), true);
}

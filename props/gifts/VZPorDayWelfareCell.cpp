/*
 * Joins the portrait base page, a welfare object working on that page's own labels, and a day
 * switch. Each bind goes to the welfare object whatever the menu id, but the switch refreshes only
 * for the day-welfare menu.
 */
#include "props/gifts/VZPorDayWelfareCell.h"

#include "props/gifts/PropsDayWelfare.h"
#include "props/screens/PropsDaySwitch.h"

void VZPorDayWelfareCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    welfare_ = PropsDayWelfare::make(false, std::static_pointer_cast<PropsPageCell>(shared_from_this()),
                                     {bottomTipLabel(), titleLabel(), ruleLabel(), dayGiftImage(), nosetLabel(),
                                      {60, 445, 265, 12}, {35, 420}});
    // The cell owns the switch, so a strong capture in its callback would keep the cell alive in a
    // cycle.
    std::weak_ptr<VZPorDayWelfareCell> weak = std::static_pointer_cast<VZPorDayWelfareCell>(shared_from_this());
    daySwitch_ = std::make_shared<PropsDaySwitch>(*contentView(), false, [weak] {
        if (auto self = weak.lock()) self->switchBtnClick();
    });
}

void VZPorDayWelfareCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    welfare_->bind(menuId, modelFor<VZJHPropsModel>(menuId, data));
    if (menuId == PropsDayWelfare::kMenuId) daySwitch_->refresh();
}

void VZPorDayWelfareCell::switchBtnClick() {
    if (day_selectBlock()) day_selectBlock()(1);
}

/*
 * Puts the shared questionnaire on the portrait page. drawIt builds it around the base page's
 * labels and adds the day switch, a bind for menu 9 refreshes both, and touches reach it after the
 * base class has handled them.
 */
#include "props/privilege/VZPorQuestionnAireCell.h"

#include "platform/ui/Label.h"
#include "props/privilege/PropsQuestionnaire.h"
#include "props/screens/PropsDaySwitch.h"

void VZPorQuestionnAireCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    questionnaire_ = PropsQuestionnaire::make(false, std::static_pointer_cast<PropsPageCell>(shared_from_this()),
                                              {bottomTipLabel(), titleLabel(), ruleLabel(), nosetLabel(), 0});
    // Weak because the cell owns the switch: a strong pointer in its callback would let the cell
    // keep itself alive.
    std::weak_ptr<VZPorQuestionnAireCell> weak =
        std::static_pointer_cast<VZPorQuestionnAireCell>(shared_from_this());
    daySwitch_ = std::make_shared<PropsDaySwitch>(*contentView(), true, [weak] {
        if (auto self = weak.lock()) self->switchBtnClick();
    });
}

void VZPorQuestionnAireCell::binDataWithEvent(const std::string& menuId, const MenuModels&, long) {
    if (menuId != kMenuId) return;
    daySwitch_->refresh();
    questionnaire_->bind();
}

void VZPorQuestionnAireCell::switchBtnClick() {
    if (day_selectBlock()) day_selectBlock()(0);
}

void VZPorQuestionnAireCell::touchesBegan(const ui::Touch& touch) {
    VZPorContentGiftCell::touchesBegan(touch);
    questionnaire_->pageTouched();
}

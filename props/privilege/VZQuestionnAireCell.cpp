/*
 * Puts the shared questionnaire on the landscape page: drawIt builds it around the base page's
 * labels, and binds and touches are passed on to it.
 */
#include "props/privilege/VZQuestionnAireCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/privilege/PropsQuestionnaire.h"

void VZQuestionnAireCell::drawIt() {
    VZRightViewCell::drawIt();
    // The last value is the left title line's x less 5 scaled points, so the base class has to
    // draw first.
    questionnaire_ = PropsQuestionnaire::make(
        true, std::static_pointer_cast<PropsPageCell>(shared_from_this()),
        {topTipLabel(), titleLabel(), ruleLabel(), nosetLabel(), titleLeftLine()->frame().x() - ui::DesignScale::L(5)});
}

void VZQuestionnAireCell::binDataWithEvent(const std::string&, const MenuModels&, long) {
    questionnaire_->bind();
}

void VZQuestionnAireCell::touchesBegan(const ui::Touch& touch) {
    VZRightViewCell::touchesBegan(touch);
    questionnaire_->pageTouched();
}

/*
 * Builds a two-button switch into a page's content view and later shows or hides it as a whole.
 * The constructor fixes which side is the current page: that button gets the highlight, the other
 * one the action. refresh changes only the visibility, not the sides.
 */
#include "props/screens/PropsDaySwitch.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/screens/PropsGiftLooks.h"

PropsDaySwitch::PropsDaySwitch(ui::View& content, bool questionnaireShown, std::function<void()> action) {
    // Added before the buttons so that it lies behind them. It spans 190 to 340, which leaves 5
    // points on either side of the buttons' 195 to 335.
    switchBg_ = std::make_shared<ui::ImageView>(ui::DesignScale::P(ui::Rect{190, 30, 150, 30}));
    switchBg_->setImage(ui::Image::named("VADUVIVO.bundle/gifts/bg_day_switch"));
    content.addSubview(switchBg_);
    const ui::Font font = ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, ui::DesignScale::P(12));
    switchBtn0_ = std::make_shared<ui::Button>(ui::DesignScale::P(ui::Rect{195, 35, 70, 20}));
    switchBtn0_->setTitle(kDayWelfareTitle);
    switchBtn1_ = std::make_shared<ui::Button>(ui::DesignScale::P(ui::Rect{265, 35, 70, 20}));
    switchBtn1_->setTitle(kQuestionnaireTitle);
    const auto& shown = questionnaireShown ? switchBtn1_ : switchBtn0_;
    const auto& other = questionnaireShown ? switchBtn0_ : switchBtn1_;
    shown->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/day_switch_btn"));
    shown->setTitleColor(ui::Color::rgb(127, 95, 69));
    other->setTitleColor(ui::Color::white());
    // The shown side gets no target, so tapping it does nothing.
    other->addTarget([action = std::move(action)](ui::Control&) { if (action) action(); },
                     ui::kControlEventTouchUpInside);
    for (const auto& button : {switchBtn0_, switchBtn1_}) {
        button->titleLabel()->setFont(font);
        content.addSubview(button);
    }
}

void PropsDaySwitch::refresh() {
    const std::vector<List> rows = VZJHPropsGiftsViewModel::extraMenuRows();
    // With no stored rows the visibility stays as it was.
    if (rows.empty()) return;
    bool dayWelfare = false;
    bool questionnaire = false;
    for (const List& row : rows) {
        dayWelfare = dayWelfare || row.ID == "211";
        questionnaire = questionnaire || row.ID == "21";
    }
    // Rows with 211 alone hide all three views; 211 and 21 together show them.
    const bool hidden = !(dayWelfare && questionnaire);
    switchBg_->setHidden(hidden);
    switchBtn0_->setHidden(hidden);
    switchBtn1_->setHidden(hidden);
}

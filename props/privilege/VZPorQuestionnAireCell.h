#pragma once

#include <memory>

#include "props/screens/VZPorContentGiftCell.h"

class PropsDaySwitch;
class PropsQuestionnaire;

// The portrait questionnaire page of the gift screen (menu 9): the questionnaire of
// PropsQuestionnaire with the thanks line as the bottom tip, and the switch back to
// the day-welfare page ("Vozu商城" calls the day-select block with 0). It acts
// only for menu "9" and raises no events.
class VZPorQuestionnAireCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "9";

    using VZPorContentGiftCell::VZPorContentGiftCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void touchesBegan(const ui::Touch& touch) override;
    void switchBtnClick();

    const std::shared_ptr<PropsQuestionnaire>& questionnaire() const { return questionnaire_; }
    const std::shared_ptr<PropsDaySwitch>& daySwitch() const { return daySwitch_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<PropsQuestionnaire> questionnaire_;
    std::shared_ptr<PropsDaySwitch> daySwitch_;
};

#pragma once

#include <memory>

#include "props/screens/VZPorContentGiftCell.h"

class PropsDaySwitch;
class PropsDayWelfare;

// The portrait day-welfare page (menu 9) of the gift screen: PropsDayWelfare with
// the bottom tip (rule_1), and the switch to the questionnaire ("问卷调查" calls the
// day-select block with 1) while menu 9 has both sub-pages.
class VZPorDayWelfareCell : public VZPorContentGiftCell {
public:
    using VZPorContentGiftCell::VZPorContentGiftCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void switchBtnClick();

    const std::shared_ptr<PropsDayWelfare>& welfare() const { return welfare_; }
    const std::shared_ptr<PropsDaySwitch>& daySwitch() const { return daySwitch_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<PropsDayWelfare> welfare_;
    std::shared_ptr<PropsDaySwitch> daySwitch_;
};

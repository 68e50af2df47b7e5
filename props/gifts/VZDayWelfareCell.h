#pragma once

#include <memory>

#include "props/screens/VZRightViewCell.h"

class PropsDayWelfare;

// The landscape day-welfare page (menu 9) of the gift screen: the top tip (rule_1),
// the title "Vozu商城", the rules (rule_2) and PropsDayWelfare's coins, stages,
// games and coin shop; the daily-gift badge always shows claimed.
class VZDayWelfareCell : public VZRightViewCell {
public:
    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;

    const std::shared_ptr<PropsDayWelfare>& welfare() const { return welfare_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<PropsDayWelfare> welfare_;
};

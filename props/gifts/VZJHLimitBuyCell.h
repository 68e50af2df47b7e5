#pragma once

#include <memory>

#include "props/core/VZJHPropsModel.h"
#include "props/screens/VZRightViewCell.h"

class PropsLimitBuyList;

// The landscape limit-buy page (menu 7) of the gift and discount screens: the
// base page's top tip (rule_1), title (sized to its text) and rules (rule_2) over
// the table of packs (PropsLimitBuyList with VZLimitBuyChildCell rows), and the
// daily-gift badge. Binds only for its own menu id.
class VZJHLimitBuyCell : public VZRightViewCell {
public:
    static constexpr char kMenuId[] = "7";

    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZJHPropsModel>& model() const { return model_; }
    const std::shared_ptr<PropsLimitBuyList>& list() const { return list_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZJHPropsModel> model_;
    std::shared_ptr<PropsLimitBuyList> list_;
};

#pragma once

#include <memory>

#include "props/core/VZJHPropsModel.h"
#include "props/screens/VZPorContentGiftCell.h"

class PropsLimitBuyList;

// The portrait limit-buy page (menu 7): the base page's title, the rules (rule_2,
// styled as the props rules are) and the bottom tip (rule_1, with its light
// shadow) around the table of packs (PropsLimitBuyList with VZPorLimitBuyChildCell
// rows), and the daily-gift badge. Binds only for its own menu id.
class VZPorJHLimitBuyCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "7";

    using VZPorContentGiftCell::VZPorContentGiftCell;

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

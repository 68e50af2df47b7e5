#pragma once

#include <memory>

#include "props/core/VZJHPropsModel.h"
#include "props/screens/VZRightViewCell.h"

class PropsLargeBillList;

// The landscape large-bill page (menu 18) of the gift and discount screens: the base
// page's top tip (rule_1), title and rules (rule_2) over the table of packs
// (PropsLargeBillList with VZJHLargeBillChildCell rows), and the daily-gift badge.
// Binds only for its own menu id; a model of another kind binds as none.
class VZJHLargeBillCell : public VZRightViewCell {
public:
    static constexpr char kMenuId[] = "18";

    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZJHPropsModel>& model() const { return model_; }
    const std::shared_ptr<PropsLargeBillList>& list() const { return list_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZJHPropsModel> model_;
    std::shared_ptr<PropsLargeBillList> list_;
};

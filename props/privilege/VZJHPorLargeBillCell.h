#pragma once

#include <memory>

#include "props/core/VZJHPropsModel.h"
#include "props/screens/VZPorContentGiftCell.h"

class PropsLargeBillList;

// The portrait large-bill page (menu 18): the base page's title, the rules (rule_2,
// styled as the props rules are) and the bottom tip (rule_1, with its light
// shadow) around the table of packs (PropsLargeBillList with
// VZJHPorLargeBillChildCell rows), and the daily-gift badge. Binds only for its own
// menu id; a model of another kind binds as none.
class VZJHPorLargeBillCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "18";

    using VZPorContentGiftCell::VZPorContentGiftCell;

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

#pragma once

#include <memory>

#include "props/core/VZTurnTablePropsModel.h"
#include "props/mall/MallTurnTable.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"

// The welfare turntable, the mall page of menu 12: the wheel of MallTurnTable with
// the welfare draws ("/getprop/welfare"), the centre's rare prize and, in landscape,
// the advert banner. The reload after each run brings the draws left.
template <class Base>
class WelfareTurnTable : public MallTurnTable<Base> {
public:
    static constexpr char kMenuId[] = "12";

    using MallTurnTable<Base>::MallTurnTable;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) override;

    const std::shared_ptr<VZTurnTablePropsModel>& model() const { return model_; }
    // Landscape only; nullptr in portrait.
    const std::shared_ptr<ui::ImageView>& advertBg() const { return advertBg_; }

protected:
    const typename MallTurnTable<Base>::Look& look() const override;
    void drawIt() override;
    void setContentHidden(bool hidden) override;

private:
    std::shared_ptr<VZTurnTablePropsModel> model_;
    std::shared_ptr<ui::ImageView> advertBg_;
};

using VZWelfareTurnTableCell = WelfareTurnTable<VZPropsRightBaseCell>;
using VZPorWelfareTurnTableCell = WelfareTurnTable<VZPorContentMallCell>;

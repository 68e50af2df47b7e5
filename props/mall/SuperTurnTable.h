#pragma once

#include <memory>

#include "props/core/VZSuperTurnTableModel.h"
#include "props/mall/MallClaim.h"
#include "props/mall/MallTurnTable.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"

// The super turntable, the mall page of menu 13: the wheel of MallTurnTable with
// the super draws ("/getprop/superwelfare"), the extra prize in the centre and its
// bar of draws made against draws needed (with none needed: full in landscape,
// empty on the upright portrait bar), and the extra prize's claim icon
// ("/getprop/superprop"), which takes taps only while the wheel shows and no second
// one until its claim answers (MallClaim). The server decides whether the extra
// prize may be claimed.
template <class Base>
class SuperTurnTable : public MallTurnTable<Base> {
public:
    static constexpr char kMenuId[] = "13";
    static constexpr double kBarLength = 146;  // design points

    using MallTurnTable<Base>::MallTurnTable;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) override;
    void tapCenterGift();

    const std::shared_ptr<VZSuperTurnTableModel>& model() const { return model_; }
    const std::shared_ptr<ui::ImageView>& progressBg() const { return progressBg_; }
    const std::shared_ptr<ui::ImageView>& progress() const { return progress_; }
    const std::shared_ptr<ui::Label>& progressLabel() const { return progressLabel_; }
    const std::shared_ptr<ui::ImageView>& centerGift() const { return centerGift_; }

protected:
    const typename MallTurnTable<Base>::Look& look() const override;
    void drawIt() override;
    void setContentHidden(bool hidden) override;

private:
    void bindProgress(int64_t used, int64_t needed);

    std::shared_ptr<VZSuperTurnTableModel> model_;
    MallClaim claim_;
    std::shared_ptr<ui::ImageView> progressBg_;
    std::shared_ptr<ui::ImageView> progress_;
    std::shared_ptr<ui::Label> progressLabel_;
    std::shared_ptr<ui::ImageView> centerGift_;
};

using VZSuperTurnTableCell = SuperTurnTable<VZPropsRightBaseCell>;
using VZPorSuperTurnTableCell = SuperTurnTable<VZPorContentMallCell>;

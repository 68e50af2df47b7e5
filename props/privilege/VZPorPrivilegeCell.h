#pragma once

#include <memory>
#include <string>

#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"
#include "props/screens/VZPorContentGiftCell.h"

namespace ui {
class ImageView;
}
class PropsPrivilegeCountdowns;
class VZPorPrivilegeMenuController;
class VZPorPrivilegeRightVc;

// The portrait privilege page of the gift and discount screens (menus 3, 4, 5): the
// header (the page model's title, the rules, the bottom tip and, for VIP gifts, the
// money line with "(累计充值<amount>元领取)" under it; for sponsor tiers the grey
// "免费领取" badge of a closed tier not bought and the tier's countdown) over the
// tier list on the left (VZPorPrivilegeMenuController) and the shown tier on the
// right (VZPorPrivilegeRightVc with the tier cell VZPorPrivilegeRightCell, which
// claims, buys and recharges; its events pass through this page unchanged). Choosing
// a tier in the list re-binds the header and the tier without a request and tells
// the screen the row (selectBlock). A sub index outside the list shows the first
// tier, in the header, the list and the tier alike. The sponsor countdowns are those
// of PropsPrivilegeCountdowns. An empty list (or no model of this kind) shows the
// ended notice. Acts only for its own menu ids; carries the daily-gift badge. Main
// queue only.
class VZPorPrivilegeCell : public VZPorContentGiftCell {
public:
    using VZPorContentGiftCell::VZPorContentGiftCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZJHPropsModel>& propsmodel() const { return propsmodel_; }
    long currentindex() const { return currentindex_; }
    const std::shared_ptr<VZPorPrivilegeMenuController>& propsMenuVC() const { return propsMenuVC_; }
    const std::shared_ptr<VZPorPrivilegeRightVc>& rightDataVC() const { return rightDataVC_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<ui::ImageView>& moneyBg() const { return moneyBg_; }
    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

protected:
    void drawIt() override;

private:
    // The row switch of the tier list.
    void selectRow(long row);
    void VIPGiftLogic(const List& tier);
    void sponsorLogicWithListModel(const List& tier);
    void setsubtitleLabelText(const std::string& amount);

    std::string menuId_;
    std::shared_ptr<VZJHPropsModel> propsmodel_;
    long currentindex_ = 0;
    std::shared_ptr<VZPorPrivilegeMenuController> propsMenuVC_;
    std::shared_ptr<VZPorPrivilegeRightVc> rightDataVC_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> subtitleLabel_;
    std::shared_ptr<ui::ImageView> moneyBg_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<ui::Button> getBtn_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<PropsPrivilegeCountdowns> countdowns_;
};

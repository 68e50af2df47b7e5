#pragma once

#include <memory>
#include <string>

#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"
#include "props/screens/VZRightViewCell.h"

namespace ui {
class ImageView;
}
class PropsPrivilegeCountdowns;
class PropsPrivilegeGrid;

// The landscape privilege page of the gift and discount screens (menus 3, 4, 5):
// one tier of the page model, the one at the sub index the screen's sub-menu chose
// (one outside the list shows the first), with the tier's reward grid.
// VIP gifts (3, 5): the tier's title with "(累计充值<amount>元领取)" beside it, the
// money line, the claim button "一键领取" / "已领取" and, on menu 3 when the
// configuration's openRecharge is "1", the recharge button (event 9 "charge").
// Sponsor tiers (4): the page model's title, the claim or buy buttons of the tier's
// state (the buy sends event 8 {menu id: the tier}) and the countdown until a closed
// tier opens (PropsPrivilegeCountdowns). A claim posts "/getprop/privilege",
// "/getprop/privilege4" or "/getprop/privilege5" and sends event 1 with the menu id
// on success. An empty list (or no model of this kind) shows the ended notice. Acts
// only for its own menu ids; carries the daily-gift badge. Main queue only.
class VZJHPrivilegeCell : public VZRightViewCell {
public:
    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    void getBtnClick();
    void buybtnClick();
    void ChargebtnClick();

    const std::shared_ptr<VZJHPropsModel>& propsmodel() const { return propsmodel_; }
    long currentindex() const { return currentindex_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<PropsPrivilegeGrid>& grid() const { return grid_; }
    const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<ui::ImageView>& moneyBg() const { return moneyBg_; }
    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::shared_ptr<ui::Button>& chargeBtn() const { return chargeBtn_; }
    const std::shared_ptr<ui::Button>& buyBtn() const { return buyBtn_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

protected:
    void drawIt() override;

private:
    // The shown tier; nullptr for none.
    const List* listModel() const;
    void showEmpty();
    void showTier(const List& tier);
    void VIPGiftLogic(const List& tier);
    void sponsorLogic(const List& tier);

    std::string menuId_;
    std::shared_ptr<VZJHPropsModel> propsmodel_;
    long currentindex_ = 0;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<PropsPrivilegeGrid> grid_;
    std::shared_ptr<ui::Label> subtitleLabel_;
    std::shared_ptr<ui::ImageView> moneyBg_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<ui::Button> getBtn_;
    std::shared_ptr<ui::Button> chargeBtn_;
    std::shared_ptr<ui::Button> buyBtn_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<PropsPrivilegeCountdowns> countdowns_;
};

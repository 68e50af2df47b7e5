#pragma once

#include <memory>
#include <string>

#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"
#include "props/screens/PropsTierCell.h"

class PropsPrivilegeGrid;

// The tier cell of the portrait privilege page (menus 3, 4, 5), the one row of its
// VZPorPrivilegeRightVc: the tier's rewards (VZPrivilegeChildCell in the portrait
// layout) and its buttons, 76 x 26 design points at y 342. VIP gifts (3, 5): the
// claim button, beside "充 值" on menu 3 when the configuration's openRecharge is
// "1" and the tier is not claimed yet, else alone in the middle. Sponsor tiers (4):
// the claim button of the tier's state, or the buy button "¥<amount>购买" alone for
// a closed tier not bought. Claims post the menu's claim path and send event 1 with
// the menu id on success; the buy sends event 8 {menu id: the tier}; the recharge
// event 9 "charge". A tier outside the list shows the first. Main queue only.
class VZPorPrivilegeRightCell : public PropsTierCell {
public:
    using PropsTierCell::PropsTierCell;

    void bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long index) override;

    void getBtnClick();
    void buybtnClick();
    void ChargebtnClick();

    const std::shared_ptr<const VZJHPropsModel>& propsmodel() const { return propsmodel_; }
    long currentindex() const { return currentindex_; }
    const std::shared_ptr<PropsPrivilegeGrid>& grid() const { return grid_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::shared_ptr<ui::Button>& buyBtn() const { return buyBtn_; }
    const std::shared_ptr<ui::Button>& chargeBtn() const { return chargeBtn_; }

protected:
    void drawIt() override;

private:
    std::string menuId() const;
    const List* listModel() const;
    void VIPGiftLogic(const List& tier);
    void sponsorLogic(const List& tier);
    // Puts a button at x on the row of buttons.
    static void placeAt(ui::Button& button, double x);

    std::shared_ptr<const VZJHPropsModel> propsmodel_;
    long currentindex_ = 0;
    std::shared_ptr<PropsPrivilegeGrid> grid_;
    std::shared_ptr<ui::Button> getBtn_;
    std::shared_ptr<ui::Button> buyBtn_;
    std::shared_ptr<ui::Button> chargeBtn_;
};

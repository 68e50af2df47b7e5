/*
 * Shows one tier's rewards with up to three action buttons and redoes both on each bind. A bind
 * casts the page header to VZJHPropsModel, fills the grid, hides the buttons and lets the menu
 * number pick the VIP or the sponsor branch; there PropsPrivilegeRules decides what to show and
 * the cell sets the final places. Clicks look the tier up again from propsmodel_ and
 * currentindex_, so they act on the tier bound last. drawIt has to run before a bind, which
 * dereferences the grid and the buttons.
 */
#include "props/privilege/VZPorPrivilegeRightCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "props/privilege/PropsPrivilegeGrid.h"
#include "props/privilege/PropsPrivilegeRules.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"

namespace {

using ui::DesignScale;
using Rules = PropsPrivilegeRules;

}  // namespace

void VZPorPrivilegeRightCell::drawIt() {
    const double k = DesignScale::portraitScale();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    grid_ = PropsPrivilegeGrid::make(DesignScale::P({0, 5, 262, 330}), {130 * k, 154 * k}, true);
    contentView()->addSubview(grid_->collectionView());
    // The three buttons share row, size and font and differ in x. They start hidden because there
    // is no tier to act on until a bind.
    const auto button = [this, k](double x) {
        auto b = std::make_shared<ui::Button>(DesignScale::P({x, 342, 76, 26}));
        b->titleLabel()->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, 14 * k));
        b->setHidden(true);
        contentView()->addSubview(b);
        return b;
    };
    buyBtn_ = button(95);
    buyBtn_->addTarget([this](ui::Control&) { buybtnClick(); }, ui::kControlEventTouchUpInside);
    chargeBtn_ = button(45);
    chargeBtn_->addTarget([this](ui::Control&) { ChargebtnClick(); }, ui::kControlEventTouchUpInside);
    getBtn_ = button(140);
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
}

void VZPorPrivilegeRightCell::bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model,
                                                     long index) {
    // A header of another class casts to null, after which menuId() reads as an empty string.
    propsmodel_ = std::dynamic_pointer_cast<const VZJHPropsModel>(model);
    currentindex_ = index;
    const List* tier = listModel();
    // Binds an empty list when there is no tier or it has no items, instead of skipping the call,
    // so the previous tier's rewards are replaced.
    grid_->bind(tier ? tier->items.value_or(std::vector<Items>{}) : std::vector<Items>{});
    // Done before the tier check: a bind without a tier, or with a menu that is neither VIP nor
    // sponsor, must not leave the previous tier's buttons on show.
    for (auto* b : {&getBtn_, &buyBtn_, &chargeBtn_}) (*b)->setHidden(true);
    if (!tier) return;
    const long menu = Rules::menuNumber(menuId());
    if (Rules::isVipMenu(menu)) {
        VIPGiftLogic(*tier);
    } else if (Rules::isSponsorMenu(menu)) {
        sponsorLogic(*tier);
    }
}

std::string VZPorPrivilegeRightCell::menuId() const {
    return propsmodel_ ? propsmodel_->menu_id.value_or("") : "";
}

const List* VZPorPrivilegeRightCell::listModel() const {
    return Rules::tierAt(propsmodel_.get(), currentindex_);
}

void VZPorPrivilegeRightCell::placeAt(ui::Button& button, double x) {
    button.setFrame(DesignScale::P({x, 342, 76, 26}));
}

void VZPorPrivilegeRightCell::VIPGiftLogic(const List& tier) {
    const Rules::Buttons buttons = Rules::vipButtons(Rules::menuNumber(menuId()), tier);
    Rules::showButtons(buttons, tier, *getBtn_, *buyBtn_, *chargeBtn_, DesignScale::portraitScale(), 13);
    // Has to follow showButtons, which is handed this button too; VIP tiers offer claim and
    // recharge alone.
    buyBtn_->setHidden(true);
    placeAt(*chargeBtn_, 45);
    // Beside the recharge button, which spans 45 to 121, the claim button starts at 140, a gap of
    // 19 points. Alone it moves to 95, about the middle of the 262-point grid.
    placeAt(*getBtn_, buttons.chargeShown ? 140 : 95);
}

void VZPorPrivilegeRightCell::sponsorLogic(const List& tier) {
    const Rules::Buttons buttons = Rules::sponsorButtons(tier);
    Rules::showButtons(buttons, tier, *getBtn_, *buyBtn_, *chargeBtn_, DesignScale::portraitScale(), 13);
    // A closed tier not bought shows its buy button alone; the page's header shows
    // the grey free claim.
    getBtn_->setHidden(buttons.buyShown);
    // Both can share one spot because the claim button is hidden whenever buyShown is set.
    placeAt(*getBtn_, 95);
    placeAt(*buyBtn_, 95);
}

void VZPorPrivilegeRightCell::getBtnClick() {
    const List* tier = listModel();
    if (tier) Rules::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), getBtn_, menuId(), *tier);
}

void VZPorPrivilegeRightCell::buybtnClick() {
    const List* tier = listModel();
    if (tier) sendEvent(PropsEventPrivilegeBuy, Rules::buyDatum(menuId(), *tier));
}

// Unlike the other two clicks this needs no tier, as the event carries a fixed string.
void VZPorPrivilegeRightCell::ChargebtnClick() {
    sendEvent(PropsEventRecharge, std::string("charge"));
}

/*
 * Shows one tier of the privilege model in landscape and answers its buttons. drawIt builds the
 * views once; binDataWithEvent then stores the menu id, the model and the tier index and hands
 * over to showEmpty or showTier, which ends in the VIP or the sponsor layout. The tier itself
 * isn't stored: binds and clicks look it up through listModel. As one cell can be bound to menus
 * 3, 4 and 5 in turn, each path sets again the visibility that another path may have changed.
 */
#include "props/privilege/VZJHPrivilegeCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/privilege/PropsPrivilegeCountdowns.h"
#include "props/privilege/PropsPrivilegeGrid.h"
#include "props/privilege/PropsPrivilegeRules.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"

namespace {

using ui::DesignScale;
using Rules = PropsPrivilegeRules;

// Takes a frame in design points. The button starts hidden, so it can't be pressed before a bind
// has found a tier for it.
std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, ui::View& parent) {
    auto button = std::make_shared<ui::Button>(DesignScale::L(frame));
    button->setHidden(true);
    parent.addSubview(button);
    return button;
}

}  // namespace

void VZJHPrivilegeCell::drawIt() {
    VZRightViewCell::drawIt();
    const double k = DesignScale::landscapeScale();
    auto content = contentView();
    contentBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/bg_gifts_common"));
    contentBg_->setFrame(DesignScale::L({15, 140, 474, 227}));
    contentBg_->setUserInteractionEnabled(true);
    content->addSubview(contentBg_);
    const ui::Rect bg = contentBg_->bounds();
    // The plate's bounds are already scaled, so the insets are multiplied by k as well. At k = 1
    // the 474 x 227 plate leaves a grid of 454 x 217.
    grid_ = PropsPrivilegeGrid::make({10 * k, 5 * k, bg.width() - 20 * k, bg.height() - 10 * k}, {112 * k, 140 * k},
                                     false);
    contentBg_->addSubview(grid_->collectionView());
    subtitleLabel_ = makeLabel({}, ui::Font::namedOrSystem("Helvetica", 10 * k), PropsGiftLooks::moneyText());
    content->addSubview(subtitleLabel_);
    moneyBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/time_titlebg_right"));
    moneyBg_->setFrame(DesignScale::L({321, 114, 159, 20}));
    moneyBg_->setHidden(true);
    content->addSubview(moneyBg_);
    moneyLabel_ = makeLabel(DesignScale::L({0, 0, 149, 20}), ui::Font::namedOrSystem("FZCuYuan-M03S", 12 * k),
                            PropsGiftLooks::moneyAmount(), ui::TextAlignment::Right);
    moneyLabel_->setHidden(true);
    moneyBg_->addSubview(moneyLabel_);
    getBtn_ = makeButton({404, 74, 76, 26}, *content);
    getBtn_->titleLabel()->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, 14 * k));
    // The cell holds its buttons, so the targets capture a plain this; a shared pointer here would
    // keep the cell alive through its own button.
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    chargeBtn_ = makeButton({318, 74, 75, 26}, *content);
    chargeBtn_->addTarget([this](ui::Control&) { ChargebtnClick(); }, ui::kControlEventTouchUpInside);
    buyBtn_ = makeButton({405, 108, 75, 26}, *content);
    buyBtn_->addTarget([this](ui::Control&) { buybtnClick(); }, ui::kControlEventTouchUpInside);
    countLabel_ = makeLabel(DesignScale::L({197, 74, 200, 26}), ui::Font::namedOrSystem("FZCuYuan-M03S", 10 * k),
                            ui::Color::rgb(235, 46, 20), ui::TextAlignment::Right);
    countLabel_->setHidden(true);
    content->addSubview(countLabel_);
    // Made last because it is handed countLabel_, which has to exist by now.
    countdowns_ = PropsPrivilegeCountdowns::make(std::static_pointer_cast<PropsPageCell>(shared_from_this()),
                                                 countLabel_);
}

void VZJHPrivilegeCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) {
    // Other menu ids return before any state changes, so the tier on screen and the one the
    // buttons act on remain the same.
    if (menuId != "3" && menuId != "4" && menuId != "5") return;
    menuId_ = menuId;
    propsmodel_ = modelFor<VZJHPropsModel>(menuId, data);
    currentindex_ = subViewIndex;
    topTipLabel()->setText(propsmodel_ ? propsmodel_->rule_1.value_or("") : "");
    ruleLabel()->setText(propsmodel_ ? propsmodel_->rule_2.value_or("") : "");
    ruleLabel()->setFrame(DesignScale::L({30, 92, 280, 40}));
    PropsDailyGiftBadge::bindLater(dayGiftImage(), propsmodel_ ? propsmodel_->day_gift_get : 0, true);
    if (const List* tier = listModel()) {
        showTier(*tier);
    } else {
        showEmpty();
    }
}

// Looked up anew at each call, so a click acts on the tier of the latest bind and not on one from
// a replaced model.
const List* VZJHPrivilegeCell::listModel() const {
    return Rules::tierAt(propsmodel_.get(), currentindex_);
}

void VZJHPrivilegeCell::showEmpty() {
    PropsGiftLooks::showHeader(*this, propsmodel_.get());
    // Set after showHeader, so that this frame is the one that stands.
    ruleLabel()->setFrame(DesignScale::L({30, 92, 280, 40}));
    nosetLabel()->setHidden(false);
    // The grid needs no entry here: its collection view sits inside contentBg_ and disappears with
    // it.
    for (const std::shared_ptr<ui::View>& view :
         std::initializer_list<std::shared_ptr<ui::View>>{contentBg_, subtitleLabel_, moneyBg_, moneyLabel_, getBtn_,
                                                          chargeBtn_, buyBtn_, countLabel_}) {
        view->setHidden(true);
    }
    countdowns_->show(menuId_, nullptr);
}

void VZJHPrivilegeCell::showTier(const List& tier) {
    const double k = DesignScale::landscapeScale();
    const long menu = Rules::menuNumber(menuId_);
    nosetLabel()->setHidden(true);
    contentBg_->setHidden(false);
    subtitleLabel_->setHidden(false);

    titleLabel()->setText(Rules::isSponsorMenu(menu) ? propsmodel_->title.value_or("") : tier.title.value_or(""));
    // Measured with practically no width limit, because the title's full width decides where the
    // subtitle begins.
    const ui::Size title = titleLabel()->sizeThatFits({1e6, 1e6});
    titleLabel()->setFrame({DesignScale::L(30), DesignScale::L(62), title.width, title.height});

    subtitleLabel_->setAttributedText(
        Rules::subtitle(tier.total_money.value_or(""), ui::Font::namedOrSystem("Helvetica", 10 * k)));
    const double subtitleWidth = subtitleLabel_->sizeThatFits({1e6, 1e6}).width;
    // The title starts at 30, so an offset of 35 leaves a gap of 5 design points. At k = 1 a title
    // 100 wide ends at 130 and the subtitle starts at 135.
    subtitleLabel_->setFrame(
        {title.width + 35 * k, titleLabel()->frame().maxY() - 18 * k, subtitleWidth, 15 * k});

    // Two amounts share a name: the tier's total_money is the sum named in the subtitle, while
    // this one belongs to the whole model and feeds the money line.
    const std::string total = propsmodel_->menu_info->total_money.value_or("");
    moneyLabel_->setAttributedText(Rules::moneyLine(menu, total, ui::Font::namedOrSystem("FZCuYuan-M03S", 12 * k)));

    // A tier without items still binds an empty list, so the grid isn't left on the previous
    // tier's rewards.
    grid_->bind(tier.items.value_or(std::vector<Items>{}));
    // Has to follow the steps above: sponsorLogic hides the subtitle that was shown and filled
    // there.
    if (Rules::isVipMenu(menu)) {
        VIPGiftLogic(tier);
    } else {
        sponsorLogic(tier);
    }
}

void VZJHPrivilegeCell::VIPGiftLogic(const List& tier) {
    countLabel_->setHidden(true);
    countdowns_->show(menuId_, nullptr);
    moneyBg_->setHidden(false);
    moneyLabel_->setHidden(false);
    Rules::showButtons(Rules::vipButtons(Rules::menuNumber(menuId_), tier), tier, *getBtn_, *buyBtn_, *chargeBtn_,
                       DesignScale::landscapeScale(), 14);
    // Comes after showButtons, which is handed this button too, so that it ends up hidden whatever
    // was chosen there.
    buyBtn_->setHidden(true);
}

void VZJHPrivilegeCell::sponsorLogic(const List& tier) {
    subtitleLabel_->setHidden(true);
    moneyBg_->setHidden(true);
    moneyLabel_->setHidden(true);
    // run is given the whole model, show below only the tier on screen.
    countdowns_->run(menuId_, *propsmodel_);
    Rules::showButtons(Rules::sponsorButtons(tier), tier, *getBtn_, *buyBtn_, *chargeBtn_,
                       DesignScale::landscapeScale(), 14);
    countdowns_->show(menuId_, &tier);
}

void VZJHPrivilegeCell::getBtnClick() {
    // The tier can be gone by the time of a click, for instance after a bind with an empty list;
    // then nothing is claimed.
    const List* tier = listModel();
    if (!tier) return;
    Rules::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), getBtn_, menuId_, *tier);
}

void VZJHPrivilegeCell::buybtnClick() {
    const List* tier = listModel();
    if (tier) sendEvent(PropsEventPrivilegeBuy, Rules::buyDatum(menuId_, *tier));
}

// Needs no tier, as the recharge isn't tied to one.
void VZJHPrivilegeCell::ChargebtnClick() {
    sendEvent(PropsEventRecharge, std::string("charge"));
}

void VZJHPrivilegeCell::dayGiftImageClick() {
    if (!propsmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               propsmodel_->menu_id.value_or(""), true);
}

/*
 * Shows the privilege tiers in portrait, with a column for choosing a tier at the left and its
 * content in a table at the right. binDataWithEvent stores the menu id, the model and the tier
 * index and fills both sides. A choice in the column then comes back through the select block to
 * selectRow, which updates only what depends on the tier and tells the cell's own select block.
 * Events from the right-hand table are passed on to the cell's event handler. drawIt has to run
 * before the first bind, since it creates the views and both controllers.
 */
#include "props/privilege/VZPorPrivilegeCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/privilege/PropsPrivilegeCountdowns.h"
#include "props/privilege/PropsPrivilegeRules.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZPorPrivilegeMenuController.h"
#include "props/screens/VZPorPrivilegeRightVc.h"

namespace {

using ui::DesignScale;
using Rules = PropsPrivilegeRules;

}  // namespace

void VZPorPrivilegeCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    const double k = DesignScale::portraitScale();
    auto content = contentView();
    contentBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/portrait/bg_privilegift"));
    contentBg_->setFrame(DesignScale::P({25, 95, 320, 378}));
    contentBg_->setUserInteractionEnabled(true);
    // Hidden until a bind finds a tier, so the empty column and table don't show before that.
    contentBg_->setHidden(true);
    content->addSubview(contentBg_);

    // The cell owns both controllers and they hold these blocks. A shared pointer in a block would
    // close a ring and none of them would be freed, hence the weak one.
    auto weak = std::weak_ptr<VZPorPrivilegeCell>(std::static_pointer_cast<VZPorPrivilegeCell>(shared_from_this()));
    propsMenuVC_ = std::make_shared<VZPorPrivilegeMenuController>();
    propsMenuVC_->setSelectBlock([weak](long row) {
        if (auto self = weak.lock()) self->selectRow(row);
    });
    // Rounds the left corners only, since the right side borders on the table. The menu table is
    // 378 high in a column of 372, so its lowest 6 points are clipped.
    auto column = std::make_shared<ui::View>(DesignScale::P({3, 3, 43, 372}));
    column->setClipsToBounds(true);
    column->layer().maskedCorners = ui::kCornerTopLeft | ui::kCornerBottomLeft;
    column->layer().maskCornerRadii = {22 * k, 22 * k};
    propsMenuVC_->tableView()->setFrame(DesignScale::P({0, 0, 43, 378}));
    column->addSubview(propsMenuVC_->tableView());
    contentBg_->addSubview(column);
    rightDataVC_ = std::make_shared<VZPorPrivilegeRightVc>();
    rightDataVC_->setEventHandlerBlock([weak](long code, const std::any& datum) {
        // The handler is read when the event arrives, so one set or replaced after drawIt is still
        // the one called.
        auto self = weak.lock();
        if (self && self->eventHandlerBlock()) self->eventHandlerBlock()(code, datum);
    });
    rightDataVC_->tableView()->setFrame(DesignScale::P({50, 0, 270, 378}));
    contentBg_->addSubview(rightDataVC_->tableView());

    moneyBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/time_titlebg_right"));
    moneyBg_->setFrame(DesignScale::P({180, 36, 159, 16}));
    moneyBg_->setHidden(true);
    content->addSubview(moneyBg_);
    moneyLabel_ = makeLabel(DesignScale::P({0, 0, 157, 16}), ui::Font::namedOrSystem("FZCuYuan-M03S", 11 * k),
                            PropsGiftLooks::moneyAmount(), ui::TextAlignment::Right);
    moneyBg_->addSubview(moneyLabel_);
    subtitleLabel_ = makeLabel({}, ui::Font::namedOrSystem("Helvetica", 9 * k), PropsGiftLooks::moneyText(),
                               ui::TextAlignment::Right);
    subtitleLabel_->setHidden(true);
    content->addSubview(subtitleLabel_);
    countLabel_ = makeLabel(DesignScale::P({190, 35, 160, 15}), ui::Font::namedOrSystem("FZCuYuan-M03S", 10 * k),
                            ui::Color::rgb(235, 46, 20), ui::TextAlignment::Right);
    countLabel_->setHidden(true);
    content->addSubview(countLabel_);
    getBtn_ = std::make_shared<ui::Button>(DesignScale::P({280, 50, 70, 22}));
    getBtn_->titleLabel()->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, 13 * k));
    getBtn_->setHidden(true);
    content->addSubview(getBtn_);
    countdowns_ = PropsPrivilegeCountdowns::make(std::static_pointer_cast<PropsPageCell>(shared_from_this()),
                                                 countLabel_);
}

void VZPorPrivilegeCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) {
    // Data for other menus returns here with the stored state and the views unchanged.
    if (menuId != "3" && menuId != "4" && menuId != "5") return;
    menuId_ = menuId;
    const long menu = Rules::menuNumber(menuId);
    propsmodel_ = modelFor<VZJHPropsModel>(menuId, data);
    currentindex_ = subViewIndex;
    PropsGiftLooks::showHeader(*this, propsmodel_.get(),
                               Rules::isSponsorMenu(menu) ? PropsGiftLooks::BottomTip::Raised
                                                          : PropsGiftLooks::BottomTip::Base);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), propsmodel_ ? propsmodel_->day_gift_get : 0, false);

    const List* tier = Rules::tierAt(propsmodel_.get(), currentindex_);
    if (!tier) {
        nosetLabel()->setHidden(false);
        // The column and the right-hand table sit inside contentBg_, and moneyLabel_ inside
        // moneyBg_, so hiding these parents covers them. The rest are placed directly on the
        // content view and are hidden one by one.
        for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
                 contentBg_, moneyBg_, subtitleLabel_, getBtn_, countLabel_}) {
            view->setHidden(true);
        }
        countdowns_->show(menuId_, nullptr);
        return;
    }
    nosetLabel()->setHidden(true);
    contentBg_->setHidden(false);
    // The column gets its data type before the model, and the table gets the user info before its
    // bind, so both are in place when the content arrives.
    propsMenuVC_->setDataType(menu);
    propsMenuVC_->setPropsModel(propsmodel_, currentindex_);
    rightDataVC_->setUserInfo(userInfo());
    rightDataVC_->bindViewWithPropsModel(propsmodel_, menu, currentindex_);
    if (Rules::isVipMenu(menu)) {
        VIPGiftLogic(*tier);
    } else {
        sponsorLogicWithListModel(*tier);
    }
}

// Switches the tier without a full bind: the header, the badge and the column's data belong to the
// model and stay. A row that yields no tier changes nothing.
void VZPorPrivilegeCell::selectRow(long row) {
    const List* tier = Rules::tierAt(propsmodel_.get(), row);
    if (!tier) return;
    currentindex_ = row;
    const long menu = Rules::menuNumber(menuId_);
    if (Rules::isSponsorMenu(menu)) {
        sponsorLogicWithListModel(*tier);
    } else {
        // The subtitle is enough for a VIP gift, because the money line shows the model's total,
        // which is the same for each tier.
        setsubtitleLabelText(tier->total_money.value_or(""));
    }
    rightDataVC_->bindViewWithPropsModel(propsmodel_, menu, row);
    // Called last, so whoever listens finds the cell already showing the new tier.
    if (selectBlock()) selectBlock()(row);
}

void VZPorPrivilegeCell::VIPGiftLogic(const List& tier) {
    const double k = DesignScale::portraitScale();
    moneyBg_->setHidden(false);
    subtitleLabel_->setHidden(false);
    countLabel_->setHidden(true);
    // This button serves the sponsor menu, so a VIP bind hides what an earlier sponsor bind may
    // have left visible.
    getBtn_->setHidden(true);
    countdowns_->show(menuId_, nullptr);
    moneyLabel_->setAttributedText(Rules::moneyLine(Rules::menuNumber(menuId_),
                                                    propsmodel_->menu_info->total_money.value_or(""),
                                                    ui::Font::namedOrSystem("FZCuYuan-M03S", 11 * k)));
    setsubtitleLabelText(tier.total_money.value_or(""));
}

// Aligns the text's right edge with the money plate and puts it 2 points below. At scale 1 the
// plate ends at 180 + 159 = 339 and 36 + 16 = 52, so a text 100 wide starts at x 239, y 54.
void VZPorPrivilegeCell::setsubtitleLabelText(const std::string& amount) {
    const double k = DesignScale::portraitScale();
    subtitleLabel_->setAttributedText(Rules::subtitle(amount, ui::Font::namedOrSystem("Helvetica", 9 * k)));
    const double width = subtitleLabel_->sizeThatFits({1e6, 1e6}).width;
    const ui::Rect money = moneyBg_->frame();
    subtitleLabel_->setFrame({money.maxX() - width, money.maxY() + 2 * k, width, 12 * k});
}

// Serves both a bind and a choice in the column, so it sets everything that differs between
// sponsor tiers or is left over from a VIP menu.
void VZPorPrivilegeCell::sponsorLogicWithListModel(const List& tier) {
    subtitleLabel_->setHidden(true);
    moneyBg_->setHidden(true);
    countdowns_->run(menuId_, *propsmodel_);
    // Shown only when both flags are 0: a tier with is_open 0 and is_buy 1 hides the button.
    getBtn_->setHidden(!(tier.is_open == 0 && tier.is_buy == 0));
    Rules::setGrey(*getBtn_, "免费领取", DesignScale::portraitScale());
    // The count label follows the chosen tier, so show gets that tier here, where the VIP and
    // empty paths pass null.
    countdowns_->show(menuId_, &tier);
}

void VZPorPrivilegeCell::dayGiftImageClick() {
    // The claim takes its menu id from the model, so without a model there is nothing to claim.
    if (!propsmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               propsmodel_->menu_id.value_or(""), false);
}

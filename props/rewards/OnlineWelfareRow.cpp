/*
 * Builds and fills one row of the online-time table for both orientations, with its main frames
 * taken from a Look. setupCell creates the views, the slots and their separators hidden; binData
 * afterwards changes only texts, models, images and visibility, so a row can be bound repeatedly.
 * binData has to run after setupCell, because it uses the label, button and arrays created there.
 * A tap on a slot shows its item's tip, while a tap on the button leaves through
 * eventHandlerBlock_ with the id of the row last bound.
 */
#include "props/rewards/OnlineWelfareRow.h"

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/rewards/RewardLooks.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

constexpr char kTitleFont[] = "YouSheBiaoTiHei";
constexpr char kCaptionPrefix[] = "累计在线\n";

}  // namespace

OnlineWelfareRow::OnlineWelfareRow(Style style, std::string reuseIdentifier, const Look& look)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), look_(look) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
}

double OnlineWelfareRow::s(double v) const { return look_.landscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v); }

ui::Rect OnlineWelfareRow::s(const ui::Rect& r) const {
    return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

void OnlineWelfareRow::setupCell() {
    contentView()->setBackgroundColor(ui::Color::rgb(246, 222, 157));
    drawIt();
}

void OnlineWelfareRow::drawIt() {
    contentBg_ = std::make_shared<ui::View>(s(look_.contentBg));
    contentView()->addSubview(contentBg_);
    titleBg_ = std::make_shared<ui::View>(s(ui::Rect{0, 0, look_.titleWidth, kRowHeight}));
    titleBg_->setBackgroundColor(ui::Color::rgb(251, 205, 85));
    contentView()->addSubview(titleBg_);
    titleLabel_ = std::make_shared<ui::Label>(titleBg_->bounds());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(ui::Font::namedOrSystem(kTitleFont, s(10)));
    titleLabel_->setTextColor(ui::Color::rgb(103, 81, 48));
    titleBg_->addSubview(titleLabel_);
    // Slot and separator k both move right by k column widths before scaling: with columnX 80 and
    // columnWidth 60, separator 2 starts at 80 + 120 = 200. The two arrays grow in step, so
    // binData can use one index for both.
    for (size_t k = 0; k < kSlots; ++k) {
        const double step = look_.columnWidth * double(k);
        auto margin = std::make_shared<ui::View>(s(ui::Rect{look_.columnX + step, 0, 2, 76}));
        margin->setBackgroundColor(ui::Color::white());
        margin->setHidden(true);
        contentBg_->addSubview(margin);
        marginArray_.push_back(margin);
        auto slot = std::make_shared<VZJHPropsButton>(s(look_.firstItem.offsetBy(step, 0)));
        slot->setHidden(true);
        // The orientation is captured by value, so this handler needs nothing from the row; 55
        // matters in portrait only.
        slot->addTarget(
            [landscape = look_.landscape](ui::Control& sender) {
                RewardLooks::showTip(static_cast<const VZJHPropsButton&>(sender), landscape, 55);
            },
            ui::kControlEventTouchUpInside);
        contentBg_->addSubview(slot);
        listArray_.push_back(slot);
    }
    getBtn_ = std::make_shared<ui::Button>(s(look_.getBtn));
    getBtn_->titleLabel()->setFont(ui::Font::namedOrSystem(kTitleFont, s(12)));
    getBtn_->titleLabel()->setNumberOfLines(0);
    getBtn_->titleLabel()->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    getBtn_->setTitle(look_.title);
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(getBtn_);
    // The separators' height of 76 and this line's 2 add up to kRowHeight.
    auto bottomLine = std::make_shared<ui::View>(s(ui::Rect{0, 76, look_.contentBg.width(), 2}));
    bottomLine->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(bottomLine);
}

void OnlineWelfareRow::binData(const OTMenu_InfoList& row) {
    // The row keeps its own copy, since the pointers in withItems refer into it and getBtnClick
    // reads its tid later.
    listmodel_ = row;
    const std::string minutes = row.online_times.value_or("");
    const ui::TextAttributes base = ui::TextAttributes().withFont(ui::Font::namedOrSystem(kTitleFont, s(10)));
    ui::AttributedString caption(kCaptionPrefix, base.withForegroundColor(ui::Color::rgb(114, 68, 11)));
    caption.append(ui::AttributedString(minutes, base.withForegroundColor(ui::Color::rgb(251, 53, 53))));
    caption.append(ui::AttributedString("分钟", base.withForegroundColor(ui::Color::rgb(114, 68, 11))));
    titleLabel_->setAttributedText(caption);

    // The rules that carry an item, in order: slot k shows the k-th of them.
    static const std::vector<OTPay_Rules> kNoRules;
    const std::vector<OTPay_Rules>& rules = listmodel_->pay_rules ? *listmodel_->pay_rules : kNoRules;
    std::vector<const OTPay_Rules*> withItems;
    // Rules without an item leave no gap: if only the second and fourth have one, they land in
    // slots 0 and 1.
    for (const OTPay_Rules& rule : rules) {
        if (rule.items) withItems.push_back(&rule);
    }
    bool claimable = false;
    // Rules beyond the five slots count too. With is_open/is_get of 1/1, 1/0 and 0/0, the second
    // makes the row claimable.
    for (const OTPay_Rules* rule : withItems) claimable = claimable || (rule->is_open == 1 && rule->is_get != 1);
    setActive(claimable);
    for (size_t k = 0; k < kSlots; ++k) {
        const bool shown = k < withItems.size();
        listArray_[k]->setHidden(!shown);
        marginArray_[k]->setHidden(!shown);
        if (!shown) continue;
        if (look_.landscape) {
            listArray_[k]->setModel(*withItems[k]->items);
        } else {
            listArray_[k]->bindModel(*withItems[k]->items);
        }
        // Set on each bind of a shown slot, because a reused row may still carry the mask state of
        // its previous item.
        if (listArray_[k]->maskingIcon()) listArray_[k]->maskingIcon()->setHidden(withItems[k]->is_get == 0);
    }
}

void OnlineWelfareRow::setActive(bool active) {
    getBtn_->setUserInteractionEnabled(active);
    getBtn_->setBackgroundImage(ui::Image::named(active ? look_.normalImage : look_.disabledImage));
    getBtn_->setTitleColor(active ? ui::Color::white() : look_.disabledTitle);
}

// Does nothing until a handler is set and a row is bound. Without a tid the event is still raised,
// with an empty object.
void OnlineWelfareRow::getBtnClick() {
    if (!eventHandlerBlock_ || !listmodel_) return;
    base::Value data = base::Value::object();
    if (listmodel_->tid) data["good_id"] = *listmodel_->tid;
    eventHandlerBlock_(PropsEventOnlineClaim, data);
}

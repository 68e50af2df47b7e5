/*
 * Builds one pack row and refills it on each bind. drawIt makes the views from look_ and leaves
 * the title's placement to the subclass; binData then stores the pack, picks the bought or buyable
 * button and lays the prizes along the strip. A tap reads the stored pack back and hands the
 * subclass's datum to the event block, so it does nothing before the first bind.
 */
#include "props/screens/PropsPackRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"

PropsPackRow::PropsPackRow(Style style, std::string reuseIdentifier, const Look& look)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), look_(look) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}

double PropsPackRow::s(double v) const {
    return look_.landscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

ui::Rect PropsPackRow::s(const ui::Rect& r) const {
    return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

// Building starts here and not in the constructor: drawIt calls the pure virtual placeTitle, which
// cannot reach the subclass while the base is still being constructed.
void PropsPackRow::setupCell() {
    drawIt();
}

void PropsPackRow::drawIt() {
    contentBg_ = std::make_shared<ui::ImageView>(s(look_.contentBg));
    contentBg_->setImage(ui::Image::named(look_.background));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    titleLabel_ = std::make_shared<ui::Label>(s(look_.titleLabel));
    titleLabel_->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(12)));
    titleLabel_->setTextColor(ui::Color::rgb(85, 53, 61));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    // The plate is already in the content view and the label has its frame and style, so the
    // subclass can place its views around either.
    placeTitle();
    scrollView_ = std::make_shared<ui::ItemScrollView>(s(look_.scrollView));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(scrollView_);
    getBtn_ = std::make_shared<ui::Button>(s(look_.getBtn));
    getBtn_->titleLabel()->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(look_.buttonFontSize)));
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(getBtn_);
}

void PropsPackRow::binData(const List& pack) {
    // Stored first, since the prize callback below and a later tap read listmodel_, not the
    // argument.
    listmodel_ = pack;
    bindTitle(pack);
    if (pack.is_buy == 1) {
        showBought();
    } else {
        PropsGiftLooks::setActive(*getBtn_, buyTitle(pack),
                                  ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(look_.buttonFontSize)));
    }
    // The bind callback indexes items without a check, so the count must come from the same list:
    // 0 when it is null.
    const size_t count = pack.items ? pack.items->size() : 0;
    prizeButtons_.show(
        *scrollView_, count,
        [] {
            auto button = std::make_shared<VZJHPropsButton>(ui::Rect{});
            button->setUserInteractionEnabled(false);
            return button;
        },
        [this](size_t i) { return ui::Rect{s(look_.prizeStep) * static_cast<double>(i), 0, s(look_.prizeWidth), s(65)}; },
        [this](VZJHPropsButton& button, size_t i) {
            const Items& prize = (*listmodel_->items)[i];
            if (look_.portraitPrizeLayout) {
                button.bindModel(prize);
            } else {
                button.setModel(prize);
            }
        });
    // With a step of 50 and an extra of 10, three prizes give s(50) * 3 + s(10); an empty pack
    // leaves just the extra.
    scrollView_->setContentSize({s(look_.prizeStep) * static_cast<double>(count) + s(look_.stripExtra), s(65)});
}

void PropsPackRow::showBought() {
    const ui::Color brown = PropsGiftLooks::outline();
    PropsGiftLooks::setGrey(*getBtn_, PropsGiftLooks::outlined(
                                          "已购买", ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(16)),
                                          brown, -2, brown));
}

void PropsPackRow::getBtnClick() {
    if (listmodel_ && eventHandlerBlock_) eventHandlerBlock_(PropsEventBuy, buyDatum(*listmodel_));
}

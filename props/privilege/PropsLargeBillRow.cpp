#include "props/privilege/PropsLargeBillRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"

PropsLargeBillRow::PropsLargeBillRow(Style style, std::string reuseIdentifier, const Look& look)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), look_(look) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}

base::Value PropsLargeBillRow::buyData(const List& pack) {
    base::Value data = base::Value::object();
    if (pack.ID) {
        data["remarks"] = *pack.ID;
        data["good_id"] = *pack.ID;
    }
    if (pack.pay_money) data["money"] = *pack.pay_money;
    if (pack.title) data["title"] = *pack.title;
    return data;
}

ui::AttributedString PropsLargeBillRow::styledTitle(const std::string& title) {
    ui::TextShadow shadow;
    shadow.color = ui::Color::rgb(147, 104, 51);
    shadow.offset = {0, 2};
    shadow.blurRadius = 2;
    return ui::AttributedString(title, ui::TextAttributes()
                                           .withFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, 16))
                                           .withForegroundPattern(ui::Image::named("VADUVIVO.bundle/gifts/fontchange"))
                                           .withShadow(shadow)
                                           .withStroke(-2, ui::Color::rgb(191, 94, 29)));
}

double PropsLargeBillRow::s(double v) const {
    return look_.landscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

ui::Rect PropsLargeBillRow::s(const ui::Rect& r) const {
    return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

void PropsLargeBillRow::setupCell() {
    drawIt();
}

void PropsLargeBillRow::drawIt() {
    contentBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/limitbuy_cellbg"));
    contentBg_->setFrame(s(look_.contentBg));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    titleBg_ = std::make_shared<ui::ImageView>(ui::Image::named(look_.titleImage));
    titleBg_->setFrame(s(look_.titleBg));
    titleBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(titleBg_);
    titleLabel_ = std::make_shared<ui::Label>(s(look_.titleLabel));
    titleLabel_->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(12)));
    titleLabel_->setTextColor(ui::Color::rgb(85, 53, 61));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(titleLabel_);
    scrollView_ = std::make_shared<ui::ScrollView>(s(look_.scrollView));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(scrollView_);
    getBtn_ = std::make_shared<ui::Button>(s(look_.getBtn));
    getBtn_->titleLabel()->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(16)));
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(getBtn_);
}

void PropsLargeBillRow::binData(const List& pack) {
    listmodel_ = pack;
    titleLabel_->setAttributedText(styledTitle(pack.title.value_or("")));
    const ui::Font buttonFont = ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(16));
    if (pack.is_buy == 1) {
        const ui::Color brown = PropsGiftLooks::outline();
        PropsGiftLooks::setGrey(*getBtn_, PropsGiftLooks::outlined("已购买", buttonFont, brown, -2, brown));
    } else {
        PropsGiftLooks::setActive(*getBtn_, "购买", buttonFont);
    }

    const std::vector<Items> prizes = pack.items.value_or(std::vector<Items>{});
    const auto& buttons = prizeButtons_.show(*scrollView_, prizes.size(), [] {
        auto button = std::make_shared<VZJHPropsButton>(ui::Rect{});
        button->setUserInteractionEnabled(false);
        return button;
    });
    for (size_t i = 0; i < prizes.size(); ++i) {
        buttons[i]->setFrame({s(look_.prizeStep) * static_cast<double>(i), 0, s(look_.prizeWidth), s(65)});
        buttons[i]->setModel(prizes[i]);
    }
    scrollView_->setContentSize(
        {s(look_.prizeStep) * static_cast<double>(prizes.size()) + s(look_.stripExtra), s(65)});
}

void PropsLargeBillRow::getBtnClick() {
    if (listmodel_ && eventHandlerBlock_) eventHandlerBlock_(PropsEventBuy, buyData(*listmodel_));
}

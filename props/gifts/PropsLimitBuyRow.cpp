#include "props/gifts/PropsLimitBuyRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

constexpr char kBought[] = "已购买";

ui::Color titleBrown() { return ui::Color::rgb(85, 53, 61); }

}  // namespace

PropsLimitBuyRow::PropsLimitBuyRow(Style style, std::string reuseIdentifier, const Look& look)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), look_(look) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}

std::string PropsLimitBuyRow::countdownKey(const List& pack) {
    return "7-" + pack.good_id.value_or("(null)") + pack.good_name.value_or("(null)") + "xg";
}

base::Value PropsLimitBuyRow::buyData(const List& pack) {
    base::Value data = base::Value::object();
    if (pack.good_id) {
        data["remarks"] = *pack.good_id;
        data["good_id"] = *pack.good_id;
    }
    if (pack.money) data["money"] = *pack.money;
    if (pack.good_name) data["title"] = *pack.good_name;
    return data;
}

double PropsLimitBuyRow::s(double v) const {
    return look_.landscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

ui::Rect PropsLimitBuyRow::s(const ui::Rect& r) const {
    return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

void PropsLimitBuyRow::setupCell() {
    drawIt();
}

void PropsLimitBuyRow::drawIt() {
    const ui::Font titleFont = ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(12));
    contentBg_ = std::make_shared<ui::ImageView>(s(look_.contentBg));
    contentBg_->setImage(ui::Image::named(look_.background));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    titleLabel_ = std::make_shared<ui::Label>(s(look_.titleLabel));
    titleLabel_->setFont(titleFont);
    titleLabel_->setTextColor(titleBrown());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentBg_->addSubview(titleLabel_);
    countLabel_ = std::make_shared<ui::Label>(s(look_.countLabel));
    countLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(12)));
    countLabel_->setTextColor(ui::Color::rgb(242, 66, 66));
    countLabel_->setTextAlignment(look_.countAlignment);
    contentBg_->addSubview(countLabel_);
    scrollView_ = std::make_shared<ui::ScrollView>(s(look_.scrollView));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(scrollView_);
    getBtn_ = std::make_shared<ui::Button>(s(look_.getBtn));
    getBtn_->titleLabel()->setFont(titleFont);
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(getBtn_);
}

void PropsLimitBuyRow::binData(const List& pack) {
    listmodel_ = pack;
    titleLabel_->setText(pack.good_name.value_or(""));
    if (pack.is_buy == 1) {
        showBought();
    } else {
        PropsGiftLooks::setActive(*getBtn_, pack.money.value_or("(null)") + "元购买",
                                  ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(12)));
    }

    const std::vector<Items> prizes = pack.items.value_or(std::vector<Items>{});
    const auto& buttons = prizeButtons_.show(*scrollView_, prizes.size(), [] {
        auto button = std::make_shared<VZJHPropsButton>(ui::Rect{});
        button->setUserInteractionEnabled(false);
        return button;
    });
    for (size_t i = 0; i < prizes.size(); ++i) {
        buttons[i]->setFrame({s(look_.prizeStep) * static_cast<double>(i), 0, s(look_.prizeWidth), s(65)});
        if (look_.landscape) {
            buttons[i]->setModel(prizes[i]);
        } else {
            buttons[i]->bindModel(prizes[i]);
        }
    }
    scrollView_->setContentSize(
        {s(look_.prizeStep) * static_cast<double>(prizes.size()) + s(look_.stripExtra), s(65)});
}

void PropsLimitBuyRow::showBought() {
    if (look_.landscape) {
        const ui::Color brown = PropsGiftLooks::outline();
        PropsGiftLooks::setGrey(*getBtn_, PropsGiftLooks::outlined(
                                              kBought, ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(16)),
                                              brown, -2, brown));
    } else {
        PropsGiftLooks::setGrey(*getBtn_, kBought, PropsGiftLooks::outline());
    }
}

void PropsLimitBuyRow::setCountText(const std::string& text) {
    countLabel_->setText(text);
}

void PropsLimitBuyRow::getBtnClick() {
    if (listmodel_ && eventHandlerBlock_) eventHandlerBlock_(PropsEventBuy, buyData(*listmodel_));
}

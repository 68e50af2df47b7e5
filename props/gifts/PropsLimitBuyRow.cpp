/*
 * Supplies the limit-buy parts of a PropsPackRow: the title and countdown labels, the button text,
 * the bought look and the data a buy sends. The constructor passes most of its look on to the base
 * and keeps the countdown label's frame and alignment for placeTitle, which creates that label.
 * setCountText therefore needs placeTitle to have run.
 */
#include "props/gifts/PropsLimitBuyRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsGiftLooks.h"

PropsLimitBuyRow::PropsLimitBuyRow(Style style, std::string reuseIdentifier, const Look& look)
    : PropsPackRow(style, std::move(reuseIdentifier),
                   PropsPackRow::Look{look.landscape, look.background, look.contentBg, look.titleLabel,
                                      look.scrollView, look.getBtn, 12, look.prizeStep, look.prizeWidth,
                                      look.stripExtra, !look.landscape}),
      countFrame_(look.countLabel),
      countAlignment_(look.countAlignment) {}

// A good_id of 12 and a good_name of Gold give "7-12Goldxg"; a missing part becomes "(null)".
// Timers and stored texts are found by this exact string.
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

void PropsLimitBuyRow::placeTitle() {
    contentBg()->addSubview(titleLabel());
    countLabel_ = std::make_shared<ui::Label>(s(countFrame_));
    countLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(12)));
    countLabel_->setTextColor(ui::Color::rgb(242, 66, 66));
    countLabel_->setTextAlignment(countAlignment_);
    contentBg()->addSubview(countLabel_);
}

void PropsLimitBuyRow::bindTitle(const List& pack) {
    titleLabel()->setText(pack.good_name.value_or(""));
}

std::string PropsLimitBuyRow::buyTitle(const List& pack) const {
    // Money "6" gives "6元购买"; without money only the suffix is shown.
    return pack.money.value_or("") + "元购买";
}

void PropsLimitBuyRow::showBought() {
    if (landscape()) {
        PropsPackRow::showBought();
    } else {
        // Portrait replaces the base class's bought look instead of adding to it.
        PropsGiftLooks::setGrey(*getBtn(), "已购买", PropsGiftLooks::outline());
    }
}

void PropsLimitBuyRow::setCountText(const std::string& text) {
    countLabel_->setText(text);
}

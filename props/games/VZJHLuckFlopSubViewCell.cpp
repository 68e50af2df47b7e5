/*
 * Shows one online-time rule as a sentence and a button whose look and tappability follow the
 * rule's is_get. setupCell builds the views, binRuleData fills them from a rule and keeps a copy,
 * and a tap sends that copy's minutes to the event block. The row makes no request itself; whoever
 * handles the event calls showClaimed() once the claim has succeeded.
 */
#include "props/games/VZJHLuckFlopSubViewCell.h"

#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsEventType.h"

namespace {

constexpr char kNormalImage[] = "VADUVIVO.bundle/gifts/time_btn_normal";
constexpr char kDisabledImage[] = "VADUVIVO.bundle/gifts/time_btn_disabled";

ui::Color brown() { return ui::Color::rgb(0x79, 0x5E, 0x18); }

// Outlined text is white with a brown stroke and marks the claimable state; the other two states
// use plain brown.
ui::AttributedString title(const std::string& text, bool outlined) {
    auto attributes = ui::TextAttributes().withFont(
        ui::Font::namedOrSystem("YouSheBiaoTiHei", ui::DesignScale::ofStatusBar(14)));
    attributes = outlined ? attributes.withForegroundColor(ui::Color::white()).withStroke(-2, brown())
                          : attributes.withForegroundColor(brown());
    return ui::AttributedString(text, attributes);
}

}  // namespace

void VZJHLuckFlopSubViewCell::setupCell() {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    contentLabel_ = std::make_shared<ui::Label>(ui::DesignScale::ofStatusBar(ui::Rect{0, 5, 220, 40}));
    contentLabel_->setFont(ui::Font::namedOrSystem("Helvetica", ui::DesignScale::ofStatusBar(12)));
    contentLabel_->setTextColor(ui::Color::rgb(0x88, 0x62, 0x45));
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);
    getBtn_ = std::make_shared<ui::Button>(ui::DesignScale::ofStatusBar(ui::Rect{220, 12, 60, 26}));
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(getBtn_);
}

// A cell can be bound again for another rule, so every branch sets both title and picture. With
// online_times 30 and get_nums 2 the text reads "在线30分钟，可获得2个白金令牌。".
void VZJHLuckFlopSubViewCell::binRuleData(const LFTime_rules& rule) {
    model_ = rule;
    contentLabel_->setText(base::format("在线%lld分钟，可获得%lld个白金令牌。", (long long)rule.online_times,
                                        (long long)rule.get_nums));
    // Taps are off unless the is_get 1 branch turns them on again, so an unexpected value ends as
    // not yet earned and untappable.
    getBtn_->setUserInteractionEnabled(false);
    if (rule.is_get == 2) {
        showClaimed();
    } else if (rule.is_get == 1) {
        getBtn_->setAttributedTitle(title("领 取", true));
        getBtn_->setBackgroundImage(ui::Image::named(kNormalImage));
        getBtn_->setUserInteractionEnabled(true);
    } else {
        getBtn_->setAttributedTitle(title("未达成", false));
        getBtn_->setBackgroundImage(ui::Image::named(kDisabledImage));
    }
}

// Changes the button alone. model_ keeps its is_get, and a later binRuleData draws again from the
// rule it is passed.
void VZJHLuckFlopSubViewCell::showClaimed() {
    getBtn_->setUserInteractionEnabled(false);
    getBtn_->setAttributedTitle(title("已领取", false));
    getBtn_->setBackgroundImage(ui::Image::named(kDisabledImage));
}

void VZJHLuckFlopSubViewCell::getBtnClick() {
    // The id is the rule's minutes as decimal text: 30 minutes gives {"good_id": "30"}, and a row
    // never bound gives "0".
    const base::Value datum{{"good_id", base::format("%lld", (long long)(model_ ? model_->online_times : 0))}};
    if (eventHandlerBlock_) eventHandlerBlock_(PropsEventLuckFlopClaim, datum);
}

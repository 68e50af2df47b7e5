/*
 * Builds a holiday tier card and refills it for each tier bound to it. setupCell creates the
 * labels, claim button and prize strip, so it has to run before binData, which writes straight
 * into them. binData copies the tier's prizes into items_, has prizeButtons_ fill the strip from
 * that copy and sets the claim button's look from the tier's state. A tap on the claim button goes
 * through getBtnClick to the handler block; the card itself sends no request.
 */
#include "props/rewards/VZHolidayChildCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/rewards/RewardLooks.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPropsButton.h"

using ui::DesignScale;

namespace {

constexpr char kFont[] = "YouSheBiaoTiHei";
constexpr double kItemRow = 70;

ui::Color cardBrown() { return ui::Color::rgb(127, 95, 69); }

std::shared_ptr<ui::ImageView> imageView(const char* name, ui::Rect frame) {
    auto view = std::make_shared<ui::ImageView>(DesignScale::ofStatusBar(frame));
    view->setImage(ui::Image::named(name));
    return view;
}

}  // namespace

VZHolidayChildCell::VZHolidayChildCell(ui::Rect frame) : ui::CollectionViewCell(frame) {}

void VZHolidayChildCell::setupCell() {
    auto s = [](double v) { return DesignScale::ofStatusBar(v); };
    contentBg_ = imageView("VADUVIVO.bundle/gifts/holiday_childbg", {0, 0, kWidth, kHeight});
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    contentBg_->addSubview(imageView("VADUVIVO.bundle/gifts/bg_luckybag", {32, 5, 82, 82}));
    auto titleBg = imageView("VADUVIVO.bundle/gifts/holiday_child_title", {25, 10, 15, 55});
    contentBg_->addSubview(titleBg);
    titleLabel_ = std::make_shared<ui::Label>(titleBg->bounds());
    titleLabel_->setFont(ui::Font::namedOrSystem(kFont, s(8)));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextColor(cardBrown());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleBg->addSubview(titleLabel_);
    auto ruleBg = imageView("VADUVIVO.bundle/gifts/holiday_rule_bg", {24, 66, 105, 20});
    contentBg_->addSubview(ruleBg);
    // The width comes from bounds that are already scaled; only the height still needs s.
    ruleLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, ruleBg->bounds().width(), s(20)});
    ruleLabel_->setFont(ui::Font::namedOrSystem(kFont, s(13)));
    ruleLabel_->setTextColor(cardBrown());
    ruleLabel_->setTextAlignment(ui::TextAlignment::Center);
    ruleBg->addSubview(ruleLabel_);
    getBtn_ = std::make_shared<ui::Button>();
    // The handler holds a bare this, so the button must not outlive the cell.
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentBg_->addSubview(getBtn_);
    scrollView_ = std::make_shared<ui::ItemScrollView>(DesignScale::ofStatusBar(ui::Rect{0, 90, kWidth, 100}));
    scrollView_->setShowsVerticalScrollIndicator(false);
    contentBg_->addSubview(scrollView_);
}

std::string VZHolidayChildCell::setVerticalText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length: for 0xE5, lead >> 4 is 0xE, so three bytes are
        // taken. A stray continuation byte counts as one, which keeps the loop moving.
        size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
        length = std::min(length, text.size() - i);
        if (!out.empty()) out += '\n';
        out.append(text, i, length);
        i += length;
    }
    return out;
}

void VZHolidayChildCell::binData(const HGProp_List& tier) {
    const bool landscape = DesignScale::statusBarIsLandscape();
    auto s = [](double v) { return DesignScale::ofStatusBar(v); };
    titleLabel_->setText(setVerticalText(tier.title.value_or("")));
    ruleLabel_->setText("累计充值" + tier.total_money.value_or("") + "元");

    // The strip's fill callback reads items_, so the new list must be in place before show. A tier
    // without items counts as an empty list.
    items_ = tier.items.value_or(std::vector<HGItems>{});
    prizeButtons_.show(
        *scrollView_, items_.size(),
        [] {
            auto button = std::make_shared<VZJHPropsButton>(ui::Rect{});
            button->addTarget(
                [](ui::Control& sender) {
                    // The cast holds because this handler is attached only to the VZJHPropsButton
                    // made just above.
                    RewardLooks::showTip(static_cast<const VZJHPropsButton&>(sender),
                                         DesignScale::statusBarIsLandscape(), 40);
                },
                ui::kControlEventTouchUpInside);
            return button;
        },
        [s](size_t i) { return ui::Rect{s(i % 2 == 0 ? 20 : 76), s(kItemRow * double(i / 2)), s(50), s(65)}; },
        [this](VZJHPropsButton& button, size_t i) { button.setModel(items_[i]); });
    // Two prizes share a row: five give 5 / 2 + 1 = 3 rows, 210 design points high.
    scrollView_->setContentSize({s(kWidth), s(kItemRow * double(items_.size() / 2 + 1))});

    // setupCell leaves the button's frame unset; each bind places it for the orientation of that
    // moment.
    getBtn_->setFrame(DesignScale::ofStatusBar(ui::Rect{42, landscape ? 200.0 : 195.0, 70, 25}));
    RewardLooks::showClaimButton(*getBtn_, tier.is_open, tier.is_get,
                                 ui::Font::namedOrSystem(kFont, landscape ? DesignScale::L(14) : DesignScale::P(13)));
}

void VZHolidayChildCell::getBtnClick() {
    // The explicit std::string fixes the type held in the std::any: a bare literal would be stored
    // as const char*, and an any_cast to std::string would fail. Without a handler the tap does
    // nothing.
    if (eventHandlerBlock_) eventHandlerBlock_(PropsEventHolidayClaim, std::string("1"));
}

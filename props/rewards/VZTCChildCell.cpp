/*
 * Builds one tier row once and refills it whenever it is bound. setupCell makes the views without
 * frames; binData stores the tier, then sets frames, fonts, texts, prize buttons and the claim
 * button's look from it, so a row has no layout until its first bind. Taps go back to the stored
 * tier: the claim button turns it into an event for the table owner, while a prize button shows
 * its own tip.
 */
#include "props/rewards/VZTCChildCell.h"

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/rewards/RewardLooks.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

constexpr double kPrizeStep = 56;
constexpr double kPrizeHeight = 65;

// The frames of one orientation, in its design points.
struct Frames {
    ui::Rect contentBg, titleLabel, scrollView, getBtn;
    double buttonFont;
};

// Both tables keep the height of 94, so kRowHeight serves either orientation. Only the widths
// differ: the 349 point strip shows a little over six prize steps of 56, the 215 point one a
// little under four.
const Frames kLandscape{{0, 0, 458, 94}, {0, 8, 438, 18}, {24, 30, 349, 64}, {373, 35, 75, 26}, 14};
const Frames kPortrait{{0, 0, 275, 94}, {0, 8, 265, 18}, {5, 30, 215, 64}, {225, 35, 45, 26}, 13};

}  // namespace

VZTCChildCell::VZTCChildCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
}

void VZTCChildCell::setupCell() {
    contentView()->setBackgroundColor(ui::Color::clear());
    drawIt();
}

void VZTCChildCell::drawIt() {
    contentBg_ = std::make_shared<ui::ImageView>();
    contentBg_->setImage(ui::Image::named("VADUVIVO.bundle/gifts/bg_totalcharge"));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setTextColor(ui::Color::rgb(103, 81, 48));
    contentBg_->addSubview(titleLabel_);
    scrollView_ = std::make_shared<ui::ItemScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    contentBg_->addSubview(scrollView_);
    getBtn_ = std::make_shared<ui::Button>();
    // The handler holds a raw this, so the button must not outlive the cell.
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentBg_->addSubview(getBtn_);
}

void VZTCChildCell::binData(const TCSBList& tier) {
    // Stored before the strip is filled, because the prize lambda below reads its items from
    // listmodel_ and not from the argument.
    listmodel_ = tier;
    // Read at each bind and not in drawIt, so a rotation changes the layout only when the row is
    // bound again.
    const bool landscape = ui::DesignScale::statusBarIsLandscape();
    const Frames& f = landscape ? kLandscape : kPortrait;
    auto s = [](double v) { return ui::DesignScale::ofStatusBar(v); };
    contentBg_->setFrame(ui::DesignScale::ofStatusBar(f.contentBg));
    titleLabel_->setFrame(ui::DesignScale::ofStatusBar(f.titleLabel));
    titleLabel_->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", s(10)));
    scrollView_->setFrame(ui::DesignScale::ofStatusBar(f.scrollView));
    getBtn_->setFrame(ui::DesignScale::ofStatusBar(f.getBtn));

    const std::string caption = tier.sendertitle.value_or("");
    titleLabel_->setText(landscape ? caption + " " + tier.title.value_or("")
                                   : caption + " " + tier.total_money.value_or("") + "元");

    // A tier without a prize list counts as zero prizes, which also gives the strip a content
    // width of zero.
    const size_t count = tier.items ? tier.items->size() : 0;
    prizeButtons_.show(
        *scrollView_, count,
        [this] {
            auto button = std::make_shared<VZJHPropsButton>(ui::Rect{});
            button->addTarget(
                [this](ui::Control& sender) { clickFixedBtn(static_cast<const VZJHPropsButton&>(sender)); },
                ui::kControlEventTouchUpInside);
            return button;
        },
        [s](size_t i) { return ui::Rect{s(kPrizeStep) * double(i), 0, s(50), s(kPrizeHeight)}; },
        [this](VZJHPropsButton& button, size_t i) { button.setModel((*listmodel_->items)[i]); });
    // Five prizes give 5 * 56 = 280 design points: wider than the portrait strip of 215, so it
    // scrolls, but inside the landscape one of 349.
    scrollView_->setContentSize({s(kPrizeStep) * double(count), s(64)});

    RewardLooks::showClaimButton(*getBtn_, tier.is_open, tier.is_get,
                                 ui::Font::namedOrSystem("YouSheBiaoTiHei", s(f.buttonFont)));
}

void VZTCChildCell::getBtnClick() {
    if (!listmodel_ || !eventHandlerBlock_) return;
    base::Value data = base::Value::object();
    // A tier without full_id still raises the event, with an empty object. The std::any holds a
    // base::Value, which is the type the receiver has to cast to.
    if (listmodel_->full_id) data["good_id"] = *listmodel_->full_id;
    eventHandlerBlock_(PropsEventTotalChargeClaim, data);
}

void VZTCChildCell::clickFixedBtn(const VZJHPropsButton& button) const {
    RewardLooks::showTip(button, ui::DesignScale::statusBarIsLandscape(), 55);
}

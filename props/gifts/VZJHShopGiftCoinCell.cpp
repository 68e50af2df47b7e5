/*
 * Draws one coin-shop row and refills it on every bind. drawIt makes the views once, in the
 * orientation of that moment; binShopData stores the gift and sets the title, prize strip and
 * button from it. Taps come later and use what was bound: the button sends the exchange event
 * through the handler block, and a prize opens its tip.
 */
#include "props/gifts/VZJHShopGiftCoinCell.h"

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

constexpr char kGiftScreen[] = "1";

}  // namespace

VZJHShopGiftCoinCell::VZJHShopGiftCoinCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void VZJHShopGiftCoinCell::setupCell() {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    drawIt();
}

void VZJHShopGiftCoinCell::drawIt() {
    // Read once here; binShopData picks the button's font size by the same flag, so later binds
    // keep matching the frames made below.
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    const auto s = [](const ui::Rect& r) { return ui::DesignScale::ofStatusBar(r); };
    contentBg_ = std::make_shared<ui::ImageView>(s(landscape_ ? ui::Rect{0, 0, 425, 94} : ui::Rect{0, 0, 300, 94}));
    contentBg_->setImage(ui::Image::named("VADUVIVO.bundle/gifts/bg_totalcharge"));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    titleLabel_ = std::make_shared<ui::Label>(s(landscape_ ? ui::Rect{0, 8, 408, 18} : ui::Rect{0, 8, 285, 18}));
    titleLabel_->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, ui::DesignScale::ofStatusBar(10)));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setTextColor(ui::Color::rgb(103, 81, 48));
    contentBg_->addSubview(titleLabel_);
    scrollView_ = std::make_shared<ui::ItemScrollView>(s(landscape_ ? ui::Rect{12, 30, 328, 64} : ui::Rect{5, 30, 235, 64}));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize(s(landscape_ ? ui::Rect{0, 0, 316, 64} : ui::Rect{0, 0, 235, 64}).size);
    contentBg_->addSubview(scrollView_);
    getBtn_ = std::make_shared<ui::Button>(s(landscape_ ? ui::Rect{350, 35, 65, 26} : ui::Rect{248, 35, 45, 26}));
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); }, ui::kControlEventTouchUpInside);
    contentBg_->addSubview(getBtn_);
}

void VZJHShopGiftCoinCell::binShopData(const VZJHShopGiftModel& gift) {
    const auto s = [](double v) { return ui::DesignScale::ofStatusBar(v); };
    // Stored before the prizes are shown, since the fill callback below reads listmodel_->items. A
    // gift without items counts as 0 prizes, which leaves the callback nothing to fill.
    listmodel_ = gift;
    titleLabel_->setText(gift.title.value_or(""));
    const size_t count = gift.items ? gift.items->size() : 0;
    prizeButtons_.show(
        *scrollView_, count,
        PropsPrizeButtons<VZJHPropsButton>::tappable(
            [this](const std::shared_ptr<VZJHPropsButton>& tapped) { clickFixedBtn(tapped); }),
        [s](size_t i) { return ui::Rect{s(56) * static_cast<double>(i), 0, s(50), s(65)}; },
        [this](VZJHPropsButton& button, size_t i) { button.setModel((*listmodel_->items)[i]); });
    // Prizes stand 56 apart, 50 wide with a gap of 6. Six take 336 points and scroll in the
    // 328-point landscape strip; in portrait's 235, four (224) fit and five (280) scroll.
    scrollView_->setContentSize({s(56) * static_cast<double>(count), s(64)});
    const ui::Font font = ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(landscape_ ? 14 : 13));
    // Both branches restyle the button, because a row that showed an exchanged gift may be bound
    // to an open one next.
    if (gift.status == 1) {
        PropsGiftLooks::setGrey(*getBtn_, ui::AttributedString(kExchangedTitle, ui::TextAttributes().withFont(font).withForegroundColor(
                                                                    PropsGiftLooks::outline())));
    } else {
        PropsGiftLooks::setActive(*getBtn_, kExchangeTitle, font);
    }
}

void VZJHShopGiftCoinCell::getBtnClick() {
    // Does nothing before the first bind or without a handler. A gift with no ID still sends the
    // event, with "(null)" as its good_id.
    if (!listmodel_ || !eventHandlerBlock_) return;
    eventHandlerBlock_(PropsEventCoinExchange, base::Value{{"good_id", listmodel_->ID.value_or("(null)")}});
}

void VZJHShopGiftCoinCell::clickFixedBtn(const std::shared_ptr<VZJHPropsButton>& button) const {
    if (!button->model()) return;
    auto tip = std::make_shared<VZFloatTipView>();
    tip->setModel(*button->model());
    // The rule follows the orientation at the tap, not the one the row was drawn in.
    if (ui::DesignScale::statusBarIsLandscape()) {
        // Landscape places the tip beside the button, in the page that encloses it; portrait
        // places it over the gift screen's container instead.
        PropsTipPresenter::showBeside(PropsTipPresenter::enclosingPage(button), *button, tip,
                                      ui::DesignScale::landscapeScale());
    } else {
        PropsTipPresenter::showOverContainer(PropsTipPresenter::portraitContainer(kGiftScreen), *button, tip, 20);
    }
}

/*
 * Puts a progress bar and a tappable prize icon around the wheel that the base template draws. A
 * bind keeps the model and hands the wheel part to the base; when the base accepts it, the icon
 * and the bar are filled from the same model. A tap on the icon reads that kept model again for
 * the prize id, sends the claim, and asks the page to reload once it is over. Drawing has to come
 * before binding or hiding, since both write views that drawIt makes. Orientation is a
 * compile-time choice, so each of the two cell types carries just its own layout.
 */
#include "props/mall/SuperTurnTable.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/core/VZEventHandleViewModel.h"
#include "props/screens/PropsEventType.h"

template <class Base>
const typename MallTurnTable<Base>::Look& SuperTurnTable<Base>::look() const {
    // Built on the first call and kept for each instantiation, so the returned reference stays
    // valid after the call.
    static const typename MallTurnTable<Base>::Look look{
        "VADUVIVO.bundle/mall/turnable_super", "VADUVIVO.bundle/mall/bg_superwelfareitem", {94, 88}, 17, {140, 130},
        {145, 128}, "/getprop/superwelfare", 13};
    return look;
}

template <class Base>
void SuperTurnTable<Base>::drawIt() {
    // The base draws first because the bar and the icon are placed from the frames of its panel,
    // wheel and content image.
    MallTurnTable<Base>::drawIt();
    constexpr bool landscape = MallTurnTable<Base>::kLandscape;
    auto content = this->contentView();
    const ui::Rect panel = this->welfareBg()->frame();
    const ui::Rect wheel = this->turnableBg()->frame();
    double top = 0;
    if constexpr (landscape) top = this->cellContentImage()->frame().y();
    progressBg_ = std::make_shared<ui::ImageView>(ui::Image::named(
        landscape ? "VADUVIVO.bundle/mall/progress_super_bg" : "VADUVIVO.bundle/portrait/progress_super_bg"));
    progressBg_->setFrame(landscape ? ui::Rect{panel.x() + this->s(18), top + this->s(23), this->s(146), this->s(14)}
                                    : this->s({307, 105, 14, 146}));
    content->addSubview(progressBg_);
    progress_ = std::make_shared<ui::ImageView>(
        ui::Image::named(landscape ? "VADUVIVO.bundle/mall/progress_super" : "VADUVIVO.bundle/portrait/progress_super"));
    progress_->setFrame(this->s(landscape ? ui::Rect{0, 0, 146, 14} : ui::Rect{0, 0, 14, 146}));
    progressBg_->addSubview(progress_);
    // The label belongs to the bar's background, not to the fill, so resizing the fill never
    // squeezes the text; being added after the fill, it lies on top of it.
    progressLabel_ = PropsPageCell::makeLabel(this->s({0, 0, 146, 14}),
                                              ui::Font::namedOrSystem("FZCuYuan-M03S", this->s(10)),
                                              ui::Color::rgb(255, 253, 251), ui::TextAlignment::Center);
    progressBg_->addSubview(progressLabel_);
    if constexpr (!landscape) {
        // Along the upright bar: turned a quarter about its bottom-right corner,
        // which sits on the bar's bottom-left corner.
        progressLabel_->layer().anchorPoint = {1, 1};
        // At scale 1 the anchor lands on (0, 146). The label reaches 146 left and 14 up from
        // there, and the quarter turn makes that 146 up and 14 right, which is exactly the 14 x
        // 146 bar, read from top to bottom.
        progressLabel_->setCenter({0, progressBg_->bounds().height()});
        progressLabel_->setTransform(ui::AffineTransform::rotation(std::numbers::pi / 2));
    }
    centerGift_ = std::make_shared<ui::ImageView>();
    centerGift_->setFrame(landscape ? ui::Rect{panel.x(), top + this->s(10), this->s(38), this->s(38)}
                                    : ui::Rect{wheel.maxX(), this->s(230), this->s(38), this->s(38)});
    centerGift_->setUserInteractionEnabled(true);
    // The handler holds a plain this; a shared pointer here would let the page keep itself alive
    // through its own icon.
    centerGift_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapCenterGift(); }));
    content->addSubview(centerGift_);
}

template <class Base>
void SuperTurnTable<Base>::setContentHidden(bool hidden) {
    MallTurnTable<Base>::setContentHidden(hidden);
    progressBg_->setHidden(hidden);
    // Without a wheel there is no extra prize to claim.
    centerGift_->setHidden(hidden);
}

template <class Base>
void SuperTurnTable<Base>::bindProgress(int64_t used, int64_t needed) {
    constexpr bool landscape = MallTurnTable<Base>::kLandscape;
    // Both counts become float before dividing, since an integer division would give 0 for every
    // count short of the goal.
    const float ratio = static_cast<float>(used) / static_cast<float>(needed);
    // A ratio that is not below 1 fills the bar, so does one without a number (0/0)
    // or of nothing needed in landscape; the upright portrait bar stays empty when
    // nothing is needed.
    const double fill = !landscape && needed == 0 ? 0 : this->s(ratio < 1 ? kBarLength * ratio : kBarLength);
    const double thickness = this->s(14);
    const double length = this->s(kBarLength);
    // With 30 of 120 the ratio is 0.25 and the fill 36.5 design points. Landscape grows it from
    // the left edge; portrait starts it at 146 - 36.5 = 109.5, so it rises from the bottom.
    progress_->setFrame(landscape ? ui::Rect{0, 0, fill, thickness} : ui::Rect{0, length - fill, thickness, fill});
    // The count shown stops at the goal: 150 draws of 120 read "120/120".
    const std::string text = std::to_string(std::min(used, needed)) + "/" + std::to_string(needed);
    if constexpr (landscape) {
        progressLabel_->setText(text);
    } else {
        // The attributed text brings its own font, colour and outline, at size 12, while landscape
        // keeps the size 10 font and the colour set in drawIt.
        progressLabel_->setAttributedText(ui::AttributedString(
            text, ui::TextAttributes()
                      .withFont(ui::Font::namedOrSystem("FZCuYuan-M03S", this->s(12)))
                      .withForegroundColor(ui::Color::rgb(255, 253, 251))
                      .withStroke(-2, ui::Color::rgb(178, 110, 70))));
    }
}

template <class Base>
void SuperTurnTable<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) {
    // Data for another menu leaves the model and the views as they were.
    if (menuId != kMenuId) return;
    model_ = PropsPageCell::modelFor<VZSuperTurnTableModel>(kMenuId, data);
    const auto wheel =
        this->wheelOf(model_.get(), &STMenu_Info::super_welfare_nums, &STMenu_Info::select_extra_items);
    // The lines below read menu_info without a check, so a true result must mean that the model
    // and its menu_info exist.
    if (!this->bindWheel(wheel)) return;
    centerGift_->setImageURL(wheel.centreIcon);
    bindProgress(model_->menu_info->super_welfare_nums_use, model_->menu_info->extra_items_nums);
}

template <class Base>
void SuperTurnTable<Base>::tapCenterGift() {
    // A missing model, menu info, prize or mid each gives an empty id, and the claim is still
    // sent. The request keeps its own copy, so a later bind can't change which prize is claimed.
    const std::string mid =
        model_ && model_->menu_info && model_->menu_info->select_extra_items
            ? model_->menu_info->select_extra_items->mid.value_or("")
            : "";
    // A weak reference lets a late answer find the page gone and do nothing. The page must be
    // owned by a shared_ptr by the time of a tap.
    auto weak = std::weak_ptr<SuperTurnTable>(std::static_pointer_cast<SuperTurnTable>(this->shared_from_this()));
    claim_.send(
        [this, mid](const MallClaim::Answered& answered, const MallClaim::Failed& failed) {
            this->handleModel()->getsuperpropWelfareWithMID(
                mid, this->userInfo(), [answered](const base::Value&) { answered(); }, failed);
        },
        [weak] {
            if (auto self = weak.lock()) self->sendEvent(PropsEventReload, std::string(kMenuId));
        });
}

// The template bodies live in this .cpp, so another base needs its own line here or it won't link.
template class SuperTurnTable<VZPropsRightBaseCell>;
template class SuperTurnTable<VZPorContentMallCell>;

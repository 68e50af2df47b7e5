/*
 * Adapts the shared mall wheel to the welfare menu. look() hands the base its images, sizes and
 * request path, drawIt adds an advert image in landscape, and binDataWithEvent picks the model and
 * passes its draws and rare items to the base's wheel.
 */
#include "props/mall/WelfareTurnTable.h"

#include "platform/ui/ImageView.h"

template <class Base>
const typename MallTurnTable<Base>::Look& WelfareTurnTable<Base>::look() const {
    static const typename MallTurnTable<Base>::Look look{
        "VADUVIVO.bundle/mall/turnable_welfare", "VADUVIVO.bundle/mall/bg_welfareitem", {92, 90}, 21, {135, 134},
        {138, 134}, "/getprop/welfare", 12};
    return look;
}

template <class Base>
void WelfareTurnTable<Base>::drawIt() {
    MallTurnTable<Base>::drawIt();
    if constexpr (MallTurnTable<Base>::kLandscape) {
        const ui::Rect panel = this->cellContentImage()->frame();
        advertBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/mall/bg_welfareadvi"));
        // The banner starts 156 units left of the panel's right edge and is 146 wide, which leaves
        // a gap of 10 at the right.
        advertBg_->setFrame({panel.maxX() - this->s(156), panel.y() + this->s(2), this->s(146), this->s(43)});
        advertBg_->setUserInteractionEnabled(true);
        this->contentView()->addSubview(advertBg_);
    }
}

template <class Base>
void WelfareTurnTable<Base>::setContentHidden(bool hidden) {
    MallTurnTable<Base>::setContentHidden(hidden);
    // advertBg_ stays null in portrait and until drawIt has made it, hence the check.
    if (advertBg_) advertBg_->setHidden(hidden);
}

template <class Base>
void WelfareTurnTable<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) {
    // Data of another menu leaves the bound model and the wheel as they are.
    if (menuId != kMenuId) return;
    model_ = PropsPageCell::modelFor<VZTurnTablePropsModel>(kMenuId, data);
    this->bindWheel(this->wheelOf(model_.get(), &WTMenu_Info::welfare_nums, &WTMenu_Info::rare_items));
}

// The template bodies live in this source file, so each base cell in use needs its own
// instantiation here or its users fail to link.
template class WelfareTurnTable<VZPropsRightBaseCell>;
template class WelfareTurnTable<VZPorContentMallCell>;

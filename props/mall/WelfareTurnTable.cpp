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
        this->cellContentImage()->setImage(ui::Image::named("VADUVIVO.bundle/mall/bg_con_turnable"));
        advertBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/mall/bg_welfareadvi"));
        advertBg_->setFrame({panel.maxX() - this->s(156), panel.y() + this->s(2), this->s(146), this->s(43)});
        advertBg_->setUserInteractionEnabled(true);
        this->contentView()->addSubview(advertBg_);
    }
}

template <class Base>
void WelfareTurnTable<Base>::setContentHidden(bool hidden) {
    MallTurnTable<Base>::setContentHidden(hidden);
    if (advertBg_) advertBg_->setHidden(hidden);
}

template <class Base>
void WelfareTurnTable<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) {
    if (menuId != kMenuId) return;
    model_ = PropsPageCell::modelFor<VZTurnTablePropsModel>(kMenuId, data);
    typename MallTurnTable<Base>::Wheel wheel;
    if (!model_) {
        this->bindWheel(wheel);
        return;
    }
    wheel.menuId = model_->menu_id.value_or("");
    wheel.day_gift_get = model_->day_gift_get;
    wheel.tip = (MallTurnTable<Base>::kLandscape ? model_->rule_1 : model_->rule_2).value_or("");
    if (const auto& info = model_->menu_info) {
        wheel.drawsLeft = static_cast<long>(info->welfare_nums);
        wheel.items = info->items;
        wheel.centrePrize = info->rare_items;
        wheel.centreIcon = info->rare_items ? info->rare_items->icon.value_or("") : "";
        wheel.title = info->title.value_or("");
        wheel.rules = info->rule_content.value_or("");
    }
    this->bindWheel(wheel);
}

template class WelfareTurnTable<VZPropsRightBaseCell>;
template class WelfareTurnTable<VZPorContentMallCell>;

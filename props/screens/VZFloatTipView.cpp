/*
 * Turns an item or a coin-shop stage into a title and a description, then sizes the labels, the
 * bubble and the view around them. Both setters end in layOut(), which reads the status-bar
 * orientation on each call, so a tip keeps its size until the next setter call.
 */
#include "props/screens/VZFloatTipView.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsItemButton.h"

namespace {

std::shared_ptr<ui::Label> makeTipLabel() {
    auto label = std::make_shared<ui::Label>();
    label->setNumberOfLines(0);
    label->setTextColor(ui::Color::rgb(164, 70, 56));
    label->setTextAlignment(ui::TextAlignment::Left);
    return label;
}

}  // namespace

VZFloatTipView::VZFloatTipView() {
    floatBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/props_tool_tips"));
    addSubview(floatBg_);
    titleLabel_ = makeTipLabel();
    floatBg_->addSubview(titleLabel_);
    descLabel_ = makeTipLabel();
    floatBg_->addSubview(descLabel_);
}

std::shared_ptr<VZFloatTipView> VZFloatTipView::forItem(const std::optional<Items>& item, int64_t type) {
    if (!item) return nullptr;
    auto tip = std::make_shared<VZFloatTipView>();
    tip->setType(type);
    tip->setModel(*item);
    return tip;
}

void VZFloatTipView::setModel(const Items& item) {
    model_ = item;
    const std::string name = item.name.value_or("");
    // An item named Gem with amount 3 gives "Gem * 3"; without a name the title is " * 3".
    layOut(type_ == kNameOnlyType ? name : name + " * " + std::to_string(item.amount), item.desc.value_or(""));
}

void VZFloatTipView::setCoinmodel(const VZJHShopCoinModel& stage) {
    coinmodel_ = stage;
    layOut(stage.gift_title.value_or(""), stage.gift_desc.value_or(""));
}

void VZFloatTipView::layOut(const std::string& title, const std::string& desc) {
    const auto s = [](double v) { return ui::DesignScale::ofStatusBar(v); };
    titleLabel_->setText(title);
    descLabel_->setText(desc);
    // The fonts must be set before measuring, which reads them back from the labels.
    titleLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(12)));
    descLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(10)));
    // The text width of 137 plus margins of 10 on both sides makes the bubble's 157.
    const double wrap = s(137);
    // The measured heights go through the scale once more, as design lengths.
    const double t = PropsItemButton::measure(title, titleLabel_->font(), wrap).height + 5;
    const double d = PropsItemButton::measure(desc, descLabel_->font(), wrap).height + 5;
    titleLabel_->setFrame({s(10), s(10), wrap, s(t)});
    descLabel_->setFrame({s(10), titleLabel_->frame().maxY(), wrap, s(d)});
    // The 20 is a margin of 10 above and below: with t = 20 and d = 30 the title spans 10 to 30,
    // the description 30 to 60, and the bubble ends at 70, all before scaling.
    floatBg_->setFrame({0, 0, s(157), s(t + 20 + d)});
    setFrame(floatBg_->frame());
}

#include "props/gifts/VZJHLimitBuyPopView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "props/core/PropsPopQueue.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

Items itemOf(const VZJHTLFitems& prize) {
    Items item;
    item.amount = prize.amount;
    item.desc = prize.desc;
    item.mid = prize.mid;
    item.bind = prize.bind;
    item.type = prize.type;
    item.name = prize.name;
    item.icon = prize.icon;
    return item;
}

std::shared_ptr<ui::ImageView> imageView(const std::string& name, ui::Rect frame) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(ui::Image::named(name));
    return view;
}

}  // namespace

VZJHLimitBuyPopView::VZJHLimitBuyPopView()
    : PropsPopUp(ui::DesignScale::statusBarIsLandscape() ? "VADUVIVO.bundle/gifts/pop_limitbuy_bg"
                                                         : "VADUVIVO.bundle/portrait/pop_limitbuy_bg",
                 Owner::Scheduler) {
    drawIt();
}

void VZJHLimitBuyPopView::drawIt() {
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    const char* folder = landscape_ ? "VADUVIVO.bundle/gifts/" : "VADUVIVO.bundle/portrait/";
    backBg()->setFrame(s(landscape_ ? ui::Rect{0, 26, 550, 221} : ui::Rect{0, 26, 375, 274}));
    addSubview(backBg());
    closeBtn()->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/pop_limitbuy_closebtn"));
    closeBtn()->setFrame(s(landscape_ ? ui::Rect{510, 20, 36, 36} : ui::Rect{335, 20, 36, 36}));
    closeBtn()->setAccessibilityIdentifier("VZJHLimitBuyPopView.closeBtn");
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    titleBg_ = imageView(std::string(folder) + "pop_limitbuytitle_bg",
                         s(landscape_ ? ui::Rect{327, 0, 175, 48} : ui::Rect{160, 0, 175, 48}));
    addSubview(titleBg_);
    const ui::Rect content = landscape_ ? ui::Rect{98, 58, 354, 54} : ui::Rect{60, 60, 280, 54};
    contentBg_ = imageView(std::string(folder) + "pop_limitconten_bg", s(content));
    addSubview(contentBg_);
    scrollView_ = std::make_shared<ui::ScrollView>(
        s(landscape_ ? ui::Rect{content.x(), content.maxY() + 10, content.width(), 65} : ui::Rect{60, 144, 280, 65}));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    auto forward = sureBtn();
    forward->setFrame(s(landscape_ ? ui::Rect{284, 194, 75, 26} : ui::Rect{150, 230, 75, 26}));
    PropsGiftLooks::setActive(*forward, kForwardTitle, ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14)), -4);
    forward->addTarget([this](ui::Control&) { toLimitBuyViewClick(); }, ui::kControlEventTouchUpInside);
    addSubview(forward);
}

void VZJHLimitBuyPopView::binData(const std::vector<VZJHTLFitems>& items) {
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) {
        if (std::dynamic_pointer_cast<VZJHPropsButton>(view)) view->removeFromSuperview();
    }
    const double step = s(60);
    const double width = scrollView_->bounds().width();
    const bool overflows = step * static_cast<double>(items.size()) > width;
    for (size_t i = 0; i < items.size(); ++i) {
        const double x = overflows ? step * static_cast<double>(i) : width - step * static_cast<double>(i + 1);
        auto button = std::make_shared<VZJHPropsButton>(ui::Rect{x, 0, s(56), s(65)});
        button->setUserInteractionEnabled(false);
        button->setModel(itemOf(items[i]));
        scrollView_->addSubview(button);
    }
    scrollView_->setContentSize({step * static_cast<double>(items.size()), s(65)});
}

void VZJHLimitBuyPopView::show() {
    showOnKeyWindow(landscape_ ? ui::Size{550, 248} : ui::Size{375, 300});
}

void VZJHLimitBuyPopView::dissmiss() {
    leave(false);
}

void VZJHLimitBuyPopView::toLimitBuyViewClick() {
    leave(true);
}

void VZJHLimitBuyPopView::leave(bool forward) {
    if (left_) return;
    left_ = true;
    PropsPopQueue::removeAll(kQueueEntry);
    auto self = std::static_pointer_cast<VZJHLimitBuyPopView>(shared_from_this());
    base::Dispatch::main().async([self, forward] {
        self->removeAll();
        const Block& block = forward ? self->popBlock_ : self->closeBlock_;
        if (block) block();
    });
}

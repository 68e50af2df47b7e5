/*
 * Lays out a scheduled pop-up and sees to its leaving. The orientation is read once in the
 * constructor, and the frames and the shown size both follow it. The close button and the forward
 * button end in leave, which drops the queue entry at once and puts the removal and the matching
 * block on the main queue. A subclass supplies leaveQueue and gives the strip its frame before it
 * calls showPrizes.
 */
#include "props/screens/PropsScheduledPopUp.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"

PropsScheduledPopUp::PropsScheduledPopUp(const std::string& backImage, const Look& look)
    : PropsPopUp(backImage, Owner::Scheduler) {
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    backBg()->setFrame(s(landscape_ ? ui::Rect{0, 26, 550, 221} : ui::Rect{0, 26, 375, 274}));
    addSubview(backBg());
    closeBtn()->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/pop_limitbuy_closebtn"));
    closeBtn()->setFrame(s(landscape_ ? ui::Rect{510, 20, 36, 36} : ui::Rect{335, 20, 36, 36}));
    closeBtn()->setAccessibilityIdentifier(look.name + ".closeBtn");
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    titleBg_ = std::make_shared<ui::ImageView>(s(landscape_ ? look.titleBg : look.portraitTitleBg));
    addSubview(titleBg_);
    contentBg_ = std::make_shared<ui::ImageView>();
    addSubview(contentBg_);
    scrollView_ = std::make_shared<ui::ScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    auto forward = sureBtn();
    forward->setFrame(s(landscape_ ? look.forward : look.portraitForward));
    PropsGiftLooks::setActive(*forward, kForwardTitle, ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14)), -4);
    forward->addTarget([this](ui::Control&) { leave(true); }, ui::kControlEventTouchUpInside);
    addSubview(forward);
}

void PropsScheduledPopUp::show() {
    showOnKeyWindow(landscape_ ? ui::Size{550, 248} : ui::Size{375, 300});
}

void PropsScheduledPopUp::dissmiss() {
    leave(false);
}

void PropsScheduledPopUp::leave(bool forward) {
    // Removal comes later, so a second tap can arrive while the buttons are still up. After a
    // forward tap, a close tap in that gap does nothing, and just popBlock_ runs.
    if (left_) return;
    left_ = true;
    leaveQueue();
    // The strong pointer keeps the pop-up, and with it the block being run, alive after removeAll
    // has taken it off the window.
    auto self = std::static_pointer_cast<PropsScheduledPopUp>(shared_from_this());
    base::Dispatch::main().async([self, forward] {
        self->removeAll();
        const Block& block = forward ? self->popBlock_ : self->closeBlock_;
        if (block) block();
    });
}

void PropsScheduledPopUp::showPrizes(const std::vector<Items>& prizes, bool fromRight, double contentHeight) {
    // Iterates over a copy, because removing a view changes the strip's own list of subviews.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) view->removeFromSuperview();
    const double step = s(60);
    const double width = scrollView_->bounds().width();
    const double count = static_cast<double>(prizes.size());
    // At scale 1 in a strip 200 wide, 3 prizes need 180 and fit, so from the right they stand at x
    // 140, 80 and 20. 4 prizes need 240 and run from the left at 0, 60, 120 and 180.
    const bool rightToLeft = fromRight && step * count <= width;
    for (size_t i = 0; i < prizes.size(); ++i) {
        const double place = static_cast<double>(i);
        const double x = rightToLeft ? width - step * (place + 1) : step * place;
        auto button = std::make_shared<VZJHPropsButton>(ui::Rect{x, 0, s(56), s(65)});
        button->setUserInteractionEnabled(false);
        button->setModel(prizes[i]);
        scrollView_->addSubview(button);
    }
    // The width counts a full step per prize, so it includes the gap after the last one: 3 prizes
    // give 180 although the last button ends at 176.
    scrollView_->setContentSize({step * count, contentHeight});
}

/*
 * Shows a small panel that counts down and leaves by itself. The constructor builds the views
 * once; show puts them on the main window and starts a countdown under kCloseKey, whose ticks
 * rewrite the label and whose end calls dissmiss. Taps and the timeout meet in leave, which stops
 * the countdown, clears the queue entry and finishes on the main queue.
 */
#include "props/gifts/VZJHLimitTimePopView.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/PropsPopQueue.h"
#include "props/core/VZJHCountdown.h"

namespace {

std::shared_ptr<ui::ImageView> imageView(const char* name, ui::Rect frame) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(ui::Image::named(std::string("VADUVIVO.bundle/gifts/") + name));
    return view;
}

}  // namespace

VZJHLimitTimePopView::VZJHLimitTimePopView() : PropsPopUp("VADUVIVO.bundle/gifts/pop_litime_bg", Owner::Scheduler) {
    drawIt();
}

void VZJHLimitTimePopView::drawIt() {
    backBg()->setFrame(s({0, 12, 280, 115}));
    addSubview(backBg());
    closeBtn()->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/pop_limitbuy_closebtn"));
    closeBtn()->setFrame(s({235, 0, 36, 36}));
    closeBtn()->setAccessibilityIdentifier("VZJHLimitTimePopView.closeBtn");
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    titleBg_ = imageView("pop_litime_title", s({10, 0, 110, 41}));
    addSubview(titleBg_);
    contenttopBg_ = imageView("pop_litime_con1", s({50, 40, 142, 25}));
    addSubview(contenttopBg_);
    const ui::Rect top = contenttopBg_->frame();
    // top is scaled already, so only the added lengths go through s: at scale 1 the plate starts
    // at x 50 + 50 = 100 and y 40 + 25 = 65.
    contentBg_ = imageView("pop_litime_con2", {top.x() + s(50), top.maxY(), s(134), s(22)});
    addSubview(contentBg_);
    rightBg_ = imageView("pop_litime_right", s({240, 97, 48, 36}));
    addSubview(rightBg_);
    auto forward = sureBtn();
    forward->setFrame(s({115, 95, 54, 22}));
    forward->setAttributedTitle(ui::AttributedString(
        kForwardTitle, ui::TextAttributes()
                           .withFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(10)))
                           .withForegroundColor(ui::Color::rgb(143, 62, 13))));
    forward->addTarget([this](ui::Control&) { toLimitTimeBtnClick(); }, ui::kControlEventTouchUpInside);
    addSubview(forward);
    countLabel_ = std::make_shared<ui::Label>(s({35, 103, 80, 15}));
    countLabel_->setTextColor(ui::Color::rgb(141, 70, 7));
    countLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(8)));
    addSubview(countLabel_);
}

void VZJHLimitTimePopView::show() {
    auto window = PropsMainWindow::window();
    if (!window) return;
    const bool landscape = ui::DesignScale::statusBarIsLandscape();
    // Landscape centres on the real screen width: 800 points at scale 1 give x 400 - 147 = 253.
    // Portrait centres in a 375-point design width, at 40.5.
    showOnWindow(*window, landscape ? ui::Rect{ui::Screen::bounds().width() / 2 - s(147), s(75), s(295), s(133)}
                                    : s({375.0 / 2 - 147, 260, 295, 133}));
    // The callbacks go to a shared countdown, so they hold the pop-up weakly and do nothing once
    // it is gone.
    auto weak = std::weak_ptr<VZJHLimitTimePopView>(std::static_pointer_cast<VZJHLimitTimePopView>(shared_from_this()));
    VZJHCountdown::shareInstance().time(
        kCloseSeconds,
        [weak](double remaining) {
            if (auto self = weak.lock()) {
                // Truncated, not rounded: 4.7 seconds left reads as 4.
                self->countLabel_->setText(base::format("%d秒后关闭", static_cast<int>(std::trunc(remaining))));
            }
        },
        [weak](const std::string&) {
            if (auto self = weak.lock()) self->dissmiss();
        },
        kCloseKey);
}

void VZJHLimitTimePopView::toLimitTimeBtnClick() {
    leave(true);
}

void VZJHLimitTimePopView::dissmiss() {
    leave(false);
}

// left_ is never reset, so an instance that has left ignores later taps and the timeout; showing
// the offer again takes a new instance.
void VZJHLimitTimePopView::leave(bool forward) {
    if (left_) return;
    left_ = true;
    VZJHCountdown::shareInstance().cancelTimer(kCloseKey);
    PropsPopQueue::removeAll(kQueueEntry);
    // The strong self keeps the pop-up alive until the block has run, even after removeAll lets go
    // of it. The views come off first, so a block that opens something else finds this pop-up
    // gone.
    auto self = std::static_pointer_cast<VZJHLimitTimePopView>(shared_from_this());
    base::Dispatch::main().async([self, forward] {
        self->removeAll();
        const Block& block = forward ? self->viewBlock_ : self->closeBlock_;
        if (block) block();
    });
}

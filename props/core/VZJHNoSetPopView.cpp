/*
 * Shows a fixed picture with a close button. The constructor lays out the parts in the pop-up's
 * own coordinates, show() positions the whole on the main window, and the button queues the
 * removal. The view must be owned by a shared_ptr before show() is called.
 */
#include "props/core/VZJHNoSetPopView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsMainWindow.h"

namespace {

using ui::DesignScale;

// Reads the orientation at each call, so the constructor and show() each go by the orientation of
// their moment.
double scaled(double n) { return PropsMainWindow::isLandscape() ? DesignScale::L(n) : DesignScale::P(n); }

ui::Rect scaled(const ui::Rect& r) { return {scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height())}; }

}  // namespace

VZJHNoSetPopView::VZJHNoSetPopView() {
    // Has the same 355 by 180 size that show() gives the pop-up; change both together.
    backBg_ = std::make_shared<ui::ImageView>(scaled(ui::Rect{0, 0, 355, 180}));
    backBg_->setImage(ui::Image::named(kBackgroundImage));
    addSubview(backBg_);
    closeBtn_ = std::make_shared<ui::Button>(scaled(ui::Rect{315, 15, 36, 36}));
    closeBtn_->setBackgroundImage(ui::Image::named(kCloseImage));
    addSubview(closeBtn_);
}

void VZJHNoSetPopView::show() {
    auto window = PropsMainWindow::window();
    if (!window) return;
    coverView_ = PropsCover::make(window->bounds());
    window->addSubview(coverView_);
    const bool landscape = PropsMainWindow::isLandscape();
    // At a scale of 1 this gives x = 156 in landscape and 187.5 - 177 = 10.5 in portrait.
    const double x =
        landscape ? DesignScale::L(333) - DesignScale::L(177) : DesignScale::P(375) * 0.5 - DesignScale::P(177);
    const double y = landscape ? DesignScale::L(90) : DesignScale::P(200);
    setFrame({x, y, scaled(355), scaled(180)});
    window->addSubview(shared_from_this());
    // Keeps a second show() from adding the close action twice.
    closeBtn_->removeAllTargets();
    closeBtn_->addTarget(
        [weak = weak_from_this()](ui::Control&) {
            if (auto self = std::static_pointer_cast<VZJHNoSetPopView>(weak.lock())) self->dissmiss();
        },
        ui::kControlEventTouchUpInside);
}

void VZJHNoSetPopView::dissmiss() {
    // Holds the view strongly, since the window may drop the last other reference during the
    // removal.
    base::Dispatch::main().async([self = std::static_pointer_cast<VZJHNoSetPopView>(shared_from_this())] {
        if (self->coverView_) self->coverView_->removeFromSuperview();
        self->closeBtn_->removeFromSuperview();
        self->removeFromSuperview();
    });
}

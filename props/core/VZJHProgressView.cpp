/*
 * Keeps one loading overlay on screen for as long as some request holds it. The static calls reach
 * the shared view, whose showView() and dissmissView() queue blocks on the main queue; these
 * blocks alone change holds_ and add or remove views. The first hold and later ones run the same
 * showing steps, and the release of the last hold runs the removing steps.
 */
#include "props/core/VZJHProgressView.h"

#include <numbers>

#include "platform/base/Dispatch.h"
#include "platform/base/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kSide = 100;

// The frame of the application delegate's window, else the screen's.
ui::Rect mainWindowFrame() {
    // Falls through to the screen's bounds when there is no delegate or the delegate has no
    // window.
    if (auto delegate = ui::Application::shared().delegate()) {
        if (auto window = delegate->window()) return window->frame();
    }
    return ui::Screen::bounds();
}

}  // namespace

VZJHProgressView::VZJHProgressView(ui::Rect frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
    setOpaque(false);
}

// The frame is measured once, when the view is made; showOnKeyWindow() replaces it at each
// showing.
std::shared_ptr<VZJHProgressView> VZJHProgressView::sharedView() {
    // Every caller runs on the main thread (the clients' completions come back
    // through the queues).
    return base::Registry::pointer<VZJHProgressView>(
        [] { return std::make_shared<VZJHProgressView>(mainWindowFrame()); });
}

void VZJHProgressView::show() { sharedView()->showView(); }

void VZJHProgressView::dissmiss() { sharedView()->dissmissView(); }

void VZJHProgressView::showView() {
    auto weak = std::weak_ptr<View>(shared_from_this());
    base::Dispatch::main().async([weak] {
        auto self = std::static_pointer_cast<VZJHProgressView>(weak.lock());
        if (!self) return;
        // Counted even when no key window exists to draw on, so the matching dissmiss() still
        // finds its hold.
        ++self->holds_;
        self->showOnKeyWindow();
    });
}

void VZJHProgressView::dissmissView() {
    auto weak = std::weak_ptr<View>(shared_from_this());
    base::Dispatch::main().async([weak] {
        auto self = std::static_pointer_cast<VZJHProgressView>(weak.lock());
        // Stops a surplus dissmiss() from taking the count below zero, which would cancel out a
        // later show().
        if (!self || self->holds_ == 0) return;
        // Two shows give 2; the first release leaves 1 and the overlay stays, the second gives 0
        // and removes it.
        if (--self->holds_ == 0) self->removeFromWindows();
    });
}

std::shared_ptr<ui::Button> VZJHProgressView::coverView() {
    if (!coverView_) {
        coverView_ = std::make_shared<ui::Button>();
        coverView_->setBackgroundColor(ui::Color::clear());
    }
    return coverView_;
}

std::shared_ptr<ui::ImageView> VZJHProgressView::lightImage() {
    if (!lightImage_) {
        lightImage_ = std::make_shared<ui::ImageView>();
        lightImage_->setImage(ui::Image::named("VADUVIVO.bundle/loading"));
    }
    return lightImage_;
}

std::shared_ptr<ui::ImageView> VZJHProgressView::loading() {
    if (!loading_) {
        loading_ = std::make_shared<ui::ImageView>();
        loading_->setImage(ui::Image::named("VADUVIVO.bundle/loadingicon"));
    }
    return loading_;
}

void VZJHProgressView::showOnKeyWindow() {
    auto window = ui::Window::keyWindow();
    // Nothing is drawn now, and no retry is queued; a later show() runs these steps again.
    if (!window) return;
    const ui::Rect bounds = window->bounds();
    coverView()->setFrame(bounds);
    window->addSubview(coverView());  // an overlay already shown moves to the top
    setFrame(bounds);
    setCenter({bounds.midX(), bounds.midY()});
    // Added after the cover, so the overlay lies above it.
    window->addSubview(shared_from_this());

    const ui::Rect screen = ui::Screen::bounds();
    // Centred by the screen's size, not the window's: on a 375 by 667 screen the square starts at
    // (137.5, 283.5).
    const ui::Rect ring{screen.width() / 2 - kSide / 2, screen.height() / 2 - kSide / 2, kSide, kSide};
    lightImage()->setFrame(ring);
    addSubview(lightImage());
    loading()->setFrame(ring);
    // Added after the ring, which puts the icon on top of it.
    addSubview(loading());

    ui::LayerAnimation spin;
    spin.keyPath = "transform.rotation.z";
    // One full turn a second; the end angle looks the same as the start, so the repeat shows no
    // jump.
    spin.toValue = -2 * std::numbers::pi;
    spin.duration = 1;
    spin.repeatCount = ui::LayerAnimation::kRepeatForever;
    lightImage()->layer().addAnimation(std::move(spin), kRotateAnimationKey);
}

void VZJHProgressView::removeFromWindows() {
    // Each part leaves whatever parent it has, so this works even if another window has become key
    // since the showing.
    coverView()->removeFromSuperview();
    lightImage()->removeFromSuperview();
    loading()->removeFromSuperview();
    removeFromSuperview();
    auto window = ui::Window::keyWindow();
    if (!window) return;
    // Clears the key window of further overlays of this type that are its direct or listed
    // subviews.
    for (const auto& overlay : window->subviewsOfType<VZJHProgressView>()) overlay->removeFromSuperview();
}

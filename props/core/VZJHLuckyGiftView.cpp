/*
 * Builds and runs a one-button gift pop-up. The constructor loads the pictures and fixes the inner
 * layout, show() places cover and pop-up on the key window and wires the button, and a tap runs
 * the close block and then queues the removal. The view must be owned by a shared_ptr before
 * show() or dissmiss(), since both take shared ownership of it.
 */
#include "props/core/VZJHLuckyGiftView.h"

#include <filesystem>

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/ZYRGeneral.h"

namespace {

using ui::DesignScale;

// 667 / 375: an upright background in landscape keeps the shape of the design.
constexpr double kDesignAspect = 1.7786666666666666;

// The server's replacement of the image (a file in Documents) when there is one,
// else the bundle image.
std::shared_ptr<const ui::Image> updatedImage(const std::string& name) {
    const std::string path = ZYRGeneral::zyr_getUpdateImageStr(name);
    // An absolute path means a replacement file; any other text is taken as an image name.
    if (std::filesystem::path(path).is_absolute()) return ui::Image::fromFile(path);
    return ui::Image::named(path);
}

}  // namespace

VZJHLuckyGiftView::VZJHLuckyGiftView() {
    backBg_ = std::make_shared<ui::ImageView>();
    // The claim button is a subview of this image view, so touches must be let through to it.
    backBg_->setUserInteractionEnabled(true);
    const auto background = updatedImage(kBackgroundImage);
    backBg_->setImage(background);
    addSubview(backBg_);
    getBtn_ = std::make_shared<ui::Button>();
    getBtn_->setAccessibilityIdentifier("VZJHLuckyGiftView.getBtn");
    auto button = updatedImage(kButtonImage);
    if (!button) button = ui::Image::named(kFallbackButtonImage);
    getBtn_->setBackgroundImage(button);
    backBg_->addSubview(getBtn_);

    const auto L = [](double n) { return DesignScale::L(n); };
    const auto P = [](double n) { return DesignScale::P(n); };
    const bool landscape = PropsMainWindow::isLandscape();
    // A background that failed to load, or a square one, counts as wide.
    const bool upright = background && background->size().height > background->size().width;
    if (upright && !landscape) {
        backBg_->setFrame({0, 0, P(330), P(540)});
        getBtn_->setFrame({P(110), P(480), P(110), P(45)});
    } else if (upright) {
        // At a scale of 1 the width is 330 / 1.7787, about 185.5, so the picture starts at x =
        // (575 - 185.5) / 2, about 194.7, and the button at 37.8 inside it.
        const double width = L(330) / kDesignAspect;
        backBg_->setFrame({(L(575) - width) * 0.5, 0, width, L(330)});
        getBtn_->setFrame({(width - L(110)) * 0.5, L(280), L(110), L(45)});
    } else if (landscape) {
        backBg_->setFrame({0, 0, L(575), L(310)});
        getBtn_->setFrame({L(232), L(260), L(110), L(45)});
    } else {
        backBg_->setFrame({(P(310) - L(575)) * 0.5, (P(575) - L(310)) * 0.5, L(575), L(310)});
        getBtn_->setFrame({L(232), L(260), L(110), L(45)});
    }
}

void VZJHLuckyGiftView::show() {
    auto window = ui::Window::keyWindow();
    // Without a key window nothing is shown and coverView_ stays null, which dissmiss() allows
    // for.
    if (!window) return;
    const ui::Rect bounds = window->bounds();
    coverView_ = PropsCover::make(bounds);
    window->addSubview(coverView_);
    const bool landscape = PropsMainWindow::isLandscape();
    setFrame(landscape ? ui::Rect{0, 0, DesignScale::L(575), DesignScale::L(310)}
                       : ui::Rect{0, 0, DesignScale::P(330), DesignScale::P(540)});
    setCenter({bounds.midX(), bounds.midY()});
    window->addSubview(shared_from_this());
    // A repeated show() would otherwise stack a second action on the button.
    getBtn_->removeAllTargets();
    getBtn_->addTarget(
        [weak = weak_from_this()](ui::Control&) {
            if (auto self = std::static_pointer_cast<VZJHLuckyGiftView>(weak.lock())) self->luckyGiftBtnClick();
        },
        ui::kControlEventTouchUpInside);
}

void VZJHLuckyGiftView::luckyGiftBtnClick() {
    // The button stays until the removal runs on the main queue: a second tap that
    // lands before claims nothing again.
    if (claimed_) return;
    // Set before the block runs, so a call back into this method from the block returns at once.
    claimed_ = true;
    if (closeBlock_) closeBlock_();
    dissmiss();
}

void VZJHLuckyGiftView::dissmiss() {
    // The strong capture keeps the view alive until its removal has run.
    base::Dispatch::main().async([self = std::static_pointer_cast<VZJHLuckyGiftView>(shared_from_this())] {
        if (self->coverView_) self->coverView_->removeFromSuperview();
        self->getBtn_->removeFromSuperview();
        self->removeFromSuperview();
    });
}

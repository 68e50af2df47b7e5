/*
 * Builds the shared parts of a pop-up and puts them on a window over a cover. showOnKeyWindow
 * works out a centred frame and passes it to showOnWindow, which finds the owning screen and adds
 * first the cover, then the pop-up; removeAll takes them off again. The pop-up must be owned by a
 * shared_ptr, because showing and removing call shared_from_this.
 */
#include "props/screens/PropsPopUp.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/screens/PropsScreenContainer.h"

PropsPopUp::PropsPopUp(const std::string& backImage, Owner owner) : owner_(owner) {
    backBg_ = std::make_shared<ui::ImageView>(ui::Image::named(backImage));
    backBg_->setUserInteractionEnabled(true);
    closeBtn_ = std::make_shared<ui::Button>();
    closeBtn_->setBackgroundImage(ui::Image::named(kCloseImage));
    sureBtn_ = std::make_shared<ui::Button>();
    sureBtn_->setBackgroundImage(ui::Image::named(kSureImage));
}

ui::AttributedString PropsPopUp::sureTitle(const std::string& text, double fontSize) {
    ui::TextShadow shadow;
    shadow.color = ui::Color::rgb(252, 232, 109);
    shadow.offset = {0, 1};
    shadow.blurRadius = 0;
    return ui::AttributedString(text, ui::TextAttributes()
                                          .withFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(fontSize)))
                                          .withForegroundColor(ui::Color::rgb(143, 62, 13))
                                          .withShadow(shadow));
}

void PropsPopUp::showOnKeyWindow(ui::Size designSize, ui::Color coverColor) {
    auto window = ui::Window::keyWindow();
    if (!window) return;
    const ui::Rect bounds = window->bounds();
    const ui::Size size{s(designSize.width), s(designSize.height)};
    // With a window of 800 x 400 at the origin and a scaled size of 550 x 248, the frame starts at
    // x 400 - 275 = 125, y 200 - 124 = 76.
    showOnWindow(*window, {bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height},
                 coverColor);
}

void PropsPopUp::showOnWindow(ui::View& window, ui::Rect frame, ui::Color coverColor) {
    // Must come before the first putOnWindow, which reads screen_. A scheduler's pop-up stores
    // null here and so is tied to no screen.
    screen_ = owner_ == Owner::Page ? PropsScreenContainer::front() : nullptr;
    coverView_ = PropsCover::make(window.bounds());
    coverView_->setBackgroundColor(coverColor);
    putOnWindow(window, coverView_);
    setFrame(frame);
    putOnWindow(window, shared_from_this());
}

void PropsPopUp::putOnWindow(ui::View& window, const std::shared_ptr<ui::View>& view) {
    PropsScreenContainer::putOnWindowOf(screen_.lock(), window, view);
}

void PropsPopUp::removeAll() {
    // Holds the pop-up until the function returns, as its superview may own the last other
    // reference.
    auto keep = shared_from_this();
    // The cover is null until the pop-up has been shown; the close button exists from the
    // constructor on and needs no check.
    if (coverView_) coverView_->removeFromSuperview();
    closeBtn_->removeFromSuperview();
    removeFromSuperview();
}

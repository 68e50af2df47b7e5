/*
 * Shows the amount won and closes through either of two buttons, which share dissmiss(). The
 * constructor lays out the views, bindModel fills in the amount and show() puts the pop-up on the
 * key window. Closing runs the owner's block first and removes the pop-up after it, once per
 * instance.
 */
#include "props/games/VZJHInfiniteSuccessView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

VZJHInfiniteSuccessView::VZJHInfiniteSuccessView() : PropsPopUp("VADUVIVO.bundle/gifts/Infinite_successbg") {
    backBg()->setFrame(s({0, 0, 300, 280}));
    addSubview(backBg());
    closeBtn()->setFrame(s({230, 5, 26, 26}));
    closeBtn()->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/Infinite_successclose"));
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    sureBtn()->setFrame(s({120, 225, 60, 25}));
    sureBtn()->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/Infinite_sure"));
    sureBtn()->setAccessibilityIdentifier("VZJHInfiniteSuccessView.sureBtn");
    sureBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(sureBtn());
    moneyLabel_ = std::make_shared<ui::Label>(s({0, 150, 288, 30}));
    moneyLabel_->setFont(ui::Font::boldSystemFont(s(18)));
    moneyLabel_->setTextColor(ui::Color::black());
    moneyLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(moneyLabel_);
}

// The amount is shown as given, with no rounding or check: "12.50" becomes "￥12.50".
void VZJHInfiniteSuccessView::bindModel(const std::string& amount) { moneyLabel_->setText("￥" + amount); }

void VZJHInfiniteSuccessView::show() { showOnKeyWindow(kDesignSize, ui::Color::black(0.3)); }

void VZJHInfiniteSuccessView::dissmiss() {
    // The page resets once, however fast the two buttons are pressed.
    if (closing_) return;
    // Nothing sets this back to false, so an instance that has been closed cannot be closed again;
    // each result needs a new pop-up.
    closing_ = true;
    // The shared pointer keeps the view alive through both steps, even if the close block drops
    // other references to it.
    base::Dispatch::main().async([self = std::static_pointer_cast<VZJHInfiniteSuccessView>(shared_from_this())] {
        if (self->closeBlock_) self->closeBlock_();
        self->removeAll();
    });
}

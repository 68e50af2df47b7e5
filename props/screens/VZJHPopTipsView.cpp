/*
 * Builds the confirmation once in the constructor and sends both buttons through finishWith, which
 * runs the chosen block and removes the pop-up.
 */
#include "props/screens/VZJHPopTipsView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

VZJHPopTipsView::VZJHPopTipsView() : PropsPopUp("VADUVIVO.bundle/portrait/frame_bgprops") {
    backBg()->setFrame(s({0, 0, 280, 180}));
    addSubview(backBg());
    closeBtn()->setFrame(s({246, 5, 36, 36}));
    // Captures plain this, because shared_from_this cannot be used until construction is over.
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    content_ = std::make_shared<ui::Label>(s({26, 48, 232, 100}));
    content_->setFont(ui::Font::namedOrSystem("Helvetica", s(14)));
    content_->setTextColor(ui::Color::rgb(143, 62, 13));
    content_->setTextAlignment(ui::TextAlignment::Left);
    content_->setNumberOfLines(0);
    addSubview(content_);
    sureBtn()->setFrame(s({105, 152, 75, 26}));
    sureBtn()->setAttributedTitle(sureTitle("确 定", 16));
    sureBtn()->addTarget([this](ui::Control&) { sureBtnClick(); }, ui::kControlEventTouchUpInside);
    addSubview(sureBtn());
    // The text and the confirm button were added after the close button and would otherwise lie
    // above it.
    bringSubviewToFront(closeBtn().get());
}

void VZJHPopTipsView::setContentString(const std::string& text) { content_->setText(text); }

void VZJHPopTipsView::show() { showOnKeyWindow(kDesignSize, ui::Color::black(0.3)); }

void VZJHPopTipsView::dissmiss() { finishWith(closeBlock_); }

void VZJHPopTipsView::sureBtnClick() { finishWith(sureBlock_); }

void VZJHPopTipsView::finishWith(Block block) {
    if (finishing_) return;
    // Nothing resets the flag, so an instance can be finished only once and each showing needs a
    // new one.
    finishing_ = true;
    // The block is copied at the press, so replacing it afterwards has no effect. The captured
    // self keeps the pop-up alive through the caller's block and the removal.
    base::Dispatch::main().async(
        [self = std::static_pointer_cast<VZJHPopTipsView>(shared_from_this()), block] {
            if (block) block();
            self->removeAll();
        });
}

/*
 * Builds a pop-up with a title image, a read-only text box and two closing buttons. The
 * constructor lays everything out, setContentString fills the box, show puts the pop-up over the
 * key window on a dimmed cover, and dissmiss queues its removal.
 */
#include "props/screens/VZJHVoucherRuleView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"

VZJHVoucherRuleView::VZJHVoucherRuleView() : PropsPopUp("VADUVIVO.bundle/portrait/frame_bgprops") {
    backBg()->setFrame(s({0, 0, 360, 286}));
    addSubview(backBg());
    titleBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/portrait/frame_bgprops_ruletitle"));
    titleBg_->setFrame(s({150, 35, 58, 15}));
    addSubview(titleBg_);
    closeBtn()->setFrame(s({315, 20, 36, 36}));
    // Captures plain this: the pop-up holds the button, so a shared pointer in the handler would
    // make a cycle that keeps both alive.
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    content_ = std::make_shared<ui::TextView>(s({36, 70, 292, 165}));
    content_->setFont(ui::Font::namedOrSystem("Helvetica", s(14)));
    content_->setTextColor(ui::Color::rgb(143, 62, 13));
    content_->setBackgroundColor(ui::Color::clear());
    content_->setEditable(false);
    addSubview(content_);
    sureBtn()->setFrame(s({140, 248, 84, 32}));
    sureBtn()->setAttributedTitle(sureTitle("确 定", 16));
    sureBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(sureBtn());
    // The close button was added before the text box and the sure button, so it is raised to stay
    // on top if frames change to overlap.
    bringSubviewToFront(closeBtn().get());
}

void VZJHVoucherRuleView::setContentString(const std::string& text) { content_->setText(text); }

void VZJHVoucherRuleView::show() { showOnKeyWindow(kDesignSize, ui::Color::black(0.3)); }

void VZJHVoucherRuleView::dissmiss() {
    // The task holds a shared pointer, so the pop-up lives until removeAll is done even when
    // nobody else keeps it. This requires an object owned by a shared_ptr, and a tap handler
    // returns before the removal runs.
    base::Dispatch::main().async(
        [self = std::static_pointer_cast<VZJHVoucherRuleView>(shared_from_this())] { self->removeAll(); });
}

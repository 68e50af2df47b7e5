/*
 * Shows a notice with a title and a scrolling text on a panel in the middle of the key window. The
 * constructor lays out the views for the current orientation, binData fills in the two texts, and
 * show adds the cover and the panel and wires the close button. A tap on that button runs
 * dissmiss, which hands the cover, the button and the panel over for removal.
 */
#include "core/VZJHNoticeView.h"

#include "core/CorePanel.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace {

const ui::Rect kPanelLandscape{0, 0, 435, 360};
const ui::Rect kPanelPortrait{0, 0, 360, 520};

}  // namespace

VZJHNoticeView::VZJHNoticeView() : ui::View(CorePanel::designed(kPanelLandscape, kPanelPortrait)) {
    // The background image is picked once here; show chooses the panel's size again but leaves the
    // image and the subviews as they were built.
    const bool landscape = ui::DesignScale::statusBarIsLandscape();
    backBg_ = std::make_shared<ui::ImageView>(CorePanel::designed(kPanelLandscape, kPanelPortrait));
    backBg_->setImage(ui::Image::named(landscape ? "VADUVIVO.bundle/gifts/bg_notice"
                                                 : "VADUVIVO.bundle/portrait/bg_notice"));
    backBg_->setUserInteractionEnabled(true);

    titleBg_ = std::make_shared<ui::ImageView>(CorePanel::designed({100, 15, 230, 30}, {60, 5, 230, 30}));
    titleBg_->setImage(ui::Image::named("VADUVIVO.bundle/gifts/bg_notice_title"));

    closeBtn_ = std::make_shared<ui::Button>(CorePanel::designed({365, 0, 65, 65}, {290, 0, 65, 65}));
    closeBtn_->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/notice_close"));
    closeBtn_->setAccessibilityIdentifier("VZJHNoticeView.closeBtn");

    titleLabel_ = std::make_shared<ui::Label>(CorePanel::designed({0, 15, 435, 30}, {0, 5, 360, 30}));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setTextColor(ui::Color::rgb(234, 203, 162));
    titleLabel_->setFont(ui::Font::namedOrSystem(kTitleFont, ui::DesignScale::ofStatusBar(18)));

    textView_ = std::make_shared<ui::TextView>(CorePanel::designed({30, 78, 375, 260}, {30, 78, 300, 420}));
    textView_->setBackgroundColor(ui::Color::clear());
    textView_->setTextAlignment(ui::TextAlignment::Left);
    textView_->setEditable(false);
    textView_->setTextColor(ui::Color::rgb(130, 89, 73));
    textView_->setFont(ui::Font::namedOrSystem("Helvetica", ui::DesignScale::ofStatusBar(16)));

    // Later views lie on top: the title plate must precede the label, since both occupy the same
    // strip, y 15 to 45 in landscape.
    addSubview(backBg_);
    addSubview(titleBg_);
    addSubview(closeBtn_);
    addSubview(titleLabel_);
    addSubview(textView_);
}

void VZJHNoticeView::binData(const base::Value& data) {
    titleLabel_->setText(CorePanel::shownText(data, "title"));
    textView_->setText(CorePanel::shownText(data, "content"));
}

void VZJHNoticeView::show() {
    auto window = ui::Window::keyWindow();
    if (!window) {
        base::log("VZJHNoticeView: no key window to show the notice on");
        // Returns before anything is added, so no cover is left blocking the window without a
        // panel.
        return;
    }
    coverView_ = CorePanel::addCover(*window);
    setFrame(CorePanel::designed(kPanelLandscape, kPanelPortrait));
    const ui::Rect bounds = window->bounds();
    setCenter({bounds.midX(), bounds.midY()});
    window->addSubview(shared_from_this());
    auto weak = std::weak_ptr<View>(shared_from_this());
    // show can run more than once on the same panel. Without clearing, each run would add one more
    // target, and a single tap would call dissmiss several times.
    closeBtn_->removeAllTargets();
    closeBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = std::static_pointer_cast<VZJHNoticeView>(weak.lock())) self->dissmiss();
        },
        ui::kControlEventTouchUpInside);
}

void VZJHNoticeView::dissmiss() {
    CorePanel::removeLater(coverView_, {closeBtn_, weak_from_this()});
}

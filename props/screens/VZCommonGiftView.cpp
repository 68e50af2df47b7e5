/*
 * Builds the reward pop-up once in its constructor, for the orientation of that moment, and fills
 * its item strip in binData(). Both buttons lead to dissmiss(), which queues the removal on the
 * main queue; the confirm button also runs the close block.
 */
#include "props/screens/VZCommonGiftView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "props/screens/VZJHPropsButton.h"

VZCommonGiftView::VZCommonGiftView() : PropsPopUp("VADUVIVO.bundle/portrait/frame_propsbg") {
    contentBg_ = std::make_shared<ui::View>();
    contentBg_->setBackgroundColor(ui::Color::rgb(250, 235, 211));
    contentBg_->layer().cornerRadius = 4;
    contentBg_->setClipsToBounds(true);
    content_ = std::make_shared<ui::Label>();
    content_->setText(kMessage);
    content_->setNumberOfLines(0);
    content_->setTextColor(ui::Color::rgb(127, 95, 69));
    content_->setTextAlignment(ui::TextAlignment::Center);
    content_->setFont(ui::Font::namedOrSystem("Helvetica", s(14)));
    scrollView_ = std::make_shared<ui::ScrollView>();
    sureBtn()->setAttributedTitle(sureTitle("确 定", 14));
    // The handlers capture plain this: shared_from_this() does not work inside a constructor, and
    // a shared pointer held by the view's own button would keep the view alive in a cycle.
    sureBtn()->addTarget([this](ui::Control&) { toLimitBuyViewClick(); }, ui::kControlEventTouchUpInside);
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);

    addSubview(backBg());
    addSubview(closeBtn());
    addSubview(contentBg_);
    addSubview(content_);
    addSubview(scrollView_);
    addSubview(sureBtn());
    // In landscape the close button goes on top of the pop-up; in portrait into the
    // frame image, which takes touches and sits at the origin.
    if (ui::DesignScale::statusBarIsLandscape()) {
        addSubview(closeBtn());
    } else {
        backBg()->addSubview(closeBtn());
    }
    backBg()->setFrame(s({0, 0, 360, 286}));
    closeBtn()->setFrame(s({315, 20, 36, 36}));
    contentBg_->setFrame(s({40, 70, 280, 70}));
    content_->setFrame(s({40, 70, 280, 70}));
    scrollView_->setFrame(s({30, 155, 300, 65}));
    scrollView_->setContentSize({s(300), s(65)});
    sureBtn()->setFrame(s({145, 248, 75, 26}));
}

void VZCommonGiftView::binData(const std::vector<Items>& items) {
    // Walks a copy of the subviews, because removing a button changes the live list. Only item
    // buttons go, so other subviews of the scroll view stay.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) {
        if (std::dynamic_pointer_cast<VZJHPropsButton>(view)) view->removeFromSuperview();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        // Buttons are 56 wide at steps of 60, leaving gaps of 4. Five items make a content width
        // of 300, exactly the strip's width; six make 360 and scroll.
        auto button = std::make_shared<VZJHPropsButton>(ui::Rect{s(60) * static_cast<double>(i), 0, s(56), s(65)});
        button->setUserInteractionEnabled(false);
        button->setModel(items[i]);
        scrollView_->addSubview(button);
    }
    scrollView_->setContentSize({s(60) * static_cast<double>(items.size()), s(65)});
}

void VZCommonGiftView::show() {
    // The flag is never reset, so an instance can be shown once; another showing needs a new
    // object.
    if (shown_) return;
    shown_ = true;
    showOnKeyWindow(kDesignSize);
}

void VZCommonGiftView::dissmiss() {
    // The queued block owns the pop-up, keeping it alive until removeAll() has run even if the
    // caller lets go of it.
    base::Dispatch::main().async(
        [self = std::static_pointer_cast<VZCommonGiftView>(shared_from_this())] { self->removeAll(); });
}

void VZCommonGiftView::toLimitBuyViewClick() {
    // On the main queue the removal is still waiting when closeBlock_ runs, so the block finds the
    // pop-up in place.
    dissmiss();
    if (closeBlock_) closeBlock_();
}

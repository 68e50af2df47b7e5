/*
 * Lays out a grid of gift buttons and reports the one tapped. setGiftArray fills the grid and can
 * run again; show puts the panel on the key window and the close button on the window itself. A
 * tap copies the button's model, takes everything off and then calls the choose block.
 */
#include "props/gifts/VZJHOptionalGiftView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "props/screens/VZJHFixButton.h"

VZJHOptionalGiftView::VZJHOptionalGiftView() : PropsPopUp("VADUVIVO.bundle/gifts/time_gift_selectbg") {
    drawIt();
}

void VZJHOptionalGiftView::drawIt() {
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    backBg()->setFrame(s({0, 0, 320, 230}));
    addSubview(backBg());
    scrollView_ = std::make_shared<ui::ScrollView>(s(landscape_ ? ui::Rect{43, 40, 260, 150} : ui::Rect{43, 40, 260, 145}));
    scrollView_->setContentSize({s(260), s(145)});
    backBg()->addSubview(scrollView_);
}

void VZJHOptionalGiftView::setGiftArray(const std::vector<Optional_Gift>& gifts) {
    giftArray_ = gifts;
    // Walks a copy, because removeFromSuperview changes the list being read. Only the gift buttons
    // go; other subviews stay.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) {
        if (std::dynamic_pointer_cast<VZJHFixButton>(view)) view->removeFromSuperview();
    }
    for (size_t i = 0; i < giftArray_.size(); ++i) {
        Optional_Gift& gift = giftArray_[i];
        // gift refers to the stored element, so giftArray() shows state 2 as well as the button.
        gift.state = 2;
        // Three columns 93 apart and rows 75 apart: index 4 falls in column 1, row 1.
        auto button = std::make_shared<VZJHFixButton>(ui::Rect{s(93) * static_cast<double>(i % 3),
                                                               s(75) * static_cast<double>(i / 3), s(50), s(65)});
        button->setModel(gift);
        if (!landscape_) button->bindModel(gift);
        button->addTarget([this](ui::Control& sender) { ClickFixView(static_cast<VZJHFixButton&>(sender)); },
                          ui::kControlEventTouchUpInside);
        scrollView_->addSubview(button);
    }
    // 7 gifts give 7 / 3 + 1 = 3 rows; 6 give 3 as well, with one row to spare.
    const double rows = static_cast<double>(giftArray_.size() / 3 + 1);
    scrollView_->setContentSize({s(260), rows * s(landscape_ ? 93 : 72)});
}

void VZJHOptionalGiftView::show() {
    showOnKeyWindow(kDesignSize, ui::Color::black(0.5));
    auto window = ui::Window::keyWindow();
    if (!window) return;
    // frame() is read after showOnKeyWindow has placed the panel. The button starts 10 points
    // above its top edge and ends 4 inside its right edge.
    closeBtn()->setFrame({frame().maxX() - s(40), frame().y() - s(10), s(36), s(36)});
    // The close button lies on the window, outside the chooser: it holds it weakly.
    closeBtn()->removeAllTargets();
    closeBtn()->addTarget(
        [weak = weak_from_this()](ui::Control&) {
            if (auto self = std::static_pointer_cast<VZJHOptionalGiftView>(weak.lock())) self->dissmiss();
        },
        ui::kControlEventTouchUpInside);
    putOnWindow(*window, closeBtn());
}

void VZJHOptionalGiftView::dissmiss() {
    removeAll();
}

void VZJHOptionalGiftView::ClickFixView(const VZJHFixButton& button) {
    // Taken as a copy, so it stays valid if the choose block refills the grid and drops this
    // button.
    const std::optional<StateItems> gift = button.model();
    // Off the window, the chooser may be held by nothing else: it stays alive
    // until its choose block has run.
    auto keep = shared_from_this();
    removeAll();
    if (gift && chooseBlock_) chooseBlock_(*gift);
}

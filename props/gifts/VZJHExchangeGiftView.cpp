/*
 * Builds a pop-up with a grid of a gift's items above a button that carries the coin price.
 * binData fills it and show puts it on the key window. A confirm press reaches exchangeBlock_ only
 * after a delay, and closing cancels a press that is still waiting before closeBlock_ runs and the
 * pop-up is removed.
 */
#include "props/gifts/VZJHExchangeGiftView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/VZJHTurnTableGiftCell.h"

VZJHExchangeGiftView::VZJHExchangeGiftView() : PropsPopUp("VADUVIVO.bundle/portrait/frame_bgprops") { drawIt(); }

void VZJHExchangeGiftView::drawIt() {
    collectionView_ = VZJHTurnTableGiftCell::grid(s({30, 70, 300, 165}), {s(56), s(65)});
    titleBg_ = std::make_shared<ui::ImageView>(s({130, 35, 100, 15}));
    titleBg_->setImage(ui::Image::named("VADUVIVO.bundle/portrait/frame_gifttitle"));

    // The background is added first so that the grid, button and title lie over it.
    backBg()->setFrame(s({0, 0, 360, 286}));
    addSubview(backBg());
    addSubview(collectionView_);
    sureBtn()->setFrame(s({120, 248, 125, 30}));
    sureBtn()->titleLabel()->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", s(10)));
    sureBtn()->setAccessibilityIdentifier("VZJHExchangeGiftView.sureBtn");
    // Captures a bare this, since a shared pointer stored in the view's own button would keep the
    // view alive through itself.
    sureBtn()->addTarget([this](ui::Control&) { sureBtnClick(); }, ui::kControlEventTouchUpInside);
    addSubview(sureBtn());
    addSubview(titleBg_);
    closeBtn()->setFrame(s({315, 20, 36, 36}));
    closeBtn()->setAccessibilityIdentifier("VZJHExchangeGiftView.closeBtn");
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    // In landscape on top of the pop-up; in portrait inside the frame image at the
    // origin, the same place.
    if (ui::DesignScale::statusBarIsLandscape()) {
        addSubview(closeBtn());
    } else {
        backBg()->addSubview(closeBtn());
    }
}

void VZJHExchangeGiftView::binData(const VZJHShopGiftModel& gift) {
    // Coins of "200" give "200Vozu币兑换".
    sureBtn()->setAttributedTitle(sureTitle(gift.coins.value_or("") + "Vozu币兑换", 10));
    dataArrM_ = gift.items.value_or(std::vector<VZJHGiftItems>{});
    // Set here and not in drawIt, which runs in the constructor, where shared_from_this() has no
    // owner to share yet.
    collectionView_->setDataSource(std::static_pointer_cast<VZJHExchangeGiftView>(shared_from_this()));
    collectionView_->reloadData();
}

long VZJHExchangeGiftView::numberOfItemsInSection(ui::CollectionView&, long) {
    return static_cast<long>(dataArrM_.size());
}

std::shared_ptr<ui::CollectionViewCell> VZJHExchangeGiftView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                     const ui::IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(VZJHTurnTableGiftCell::kReuseIdentifier, indexPath);
    const auto item = static_cast<size_t>(indexPath.item());
    // An index past the data returns the cell without binding it.
    if (auto prize = std::dynamic_pointer_cast<VZJHTurnTableGiftCell>(cell); prize && item < dataArrM_.size()) {
        prize->binModel(dataArrM_[item]);
    }
    return cell;
}

void VZJHExchangeGiftView::show() { showOnKeyWindow(kDesignSize); }

void VZJHExchangeGiftView::sureBtnClick() {
    // A new press replaces the waiting one, so quick repeated taps lead to one exchange, counted
    // from the last tap.
    pendingConfirm_.cancel();
    pendingConfirm_ = base::Dispatch::main().after(
        kConfirmDelay, [weak = std::weak_ptr<VZJHExchangeGiftView>(
                            std::static_pointer_cast<VZJHExchangeGiftView>(shared_from_this()))] {
            if (auto self = weak.lock()) self->delayMethod();
        });
}

void VZJHExchangeGiftView::delayMethod() {
    if (exchangeBlock_) exchangeBlock_();
}

void VZJHExchangeGiftView::dissmiss() {
    // Without this, a press made just before closing could still run the exchange afterwards.
    pendingConfirm_.cancel();
    // The strong pointer keeps the view alive until the block has run, and the queue lets the
    // close button's handler return before the view is removed.
    base::Dispatch::main().async([self = std::static_pointer_cast<VZJHExchangeGiftView>(shared_from_this())] {
        if (self->closeBlock_) self->closeBlock_();
        self->removeAll();
    });
}

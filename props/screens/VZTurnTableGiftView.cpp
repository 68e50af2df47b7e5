/*
 * Shows the prizes of a draw in a grid and takes itself off after running the block that belongs
 * to the button tapped. binData fills dataArrM_, which the grid source reads by reference, so a
 * reload is enough to show new items. The close button goes through dissmiss; the action button
 * goes through sureBtnClick and delayMethod, with a cancellable wait for kOnlineTimeType. Both
 * routes end in a block on the main queue that owns the pop-up until it has run.
 */
#include "props/screens/VZTurnTableGiftView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/VZJHTurnTableGiftCell.h"

namespace {

constexpr char kPanelImage[] = "VADUVIVO.bundle/portrait/frame_tablegift";
constexpr char kOnlineTimePanelImage[] = "VADUVIVO.bundle/portrait/frame_tablebuggift";

}  // namespace

// The grid's items: the pop-up's prizes in order.
class VZTurnTableGiftView::Grid : public ui::CollectionViewDataSource {
public:
    explicit Grid(const std::vector<Items>& items) : items_(items) {}

    long numberOfItemsInSection(ui::CollectionView&, long) override { return static_cast<long>(items_.size()); }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override {
        auto cell = collectionView.dequeueReusableCell(VZJHTurnTableGiftCell::kReuseIdentifier, indexPath);
        const auto row = static_cast<size_t>(indexPath.item());
        // A cell of another class, or a row past the end of the items, is returned unbound.
        if (auto prize = std::dynamic_pointer_cast<VZJHTurnTableGiftCell>(cell); prize && row < items_.size()) {
            prize->binModel(items_[row]);
        }
        return cell;
    }

private:
    // The pop-up's own vector, not a copy: new items have to be put into that same vector, and the
    // source must not be asked for items once the pop-up is gone.
    const std::vector<Items>& items_;
};

VZTurnTableGiftView::VZTurnTableGiftView() : PropsPopUp(kPanelImage) {
    grid_ = std::make_shared<Grid>(dataArrM_);
    collectionView_ = VZJHTurnTableGiftCell::grid(s({30, 70, 300, 165}), {s(56), s(65)});
    collectionView_->setDataSource(grid_);

    backBg()->setFrame(s({0, 0, 360, 286}));
    addSubview(backBg());
    addSubview(collectionView_);
    sureBtn()->setFrame(s({145, 248, 75, 26}));
    sureBtn()->titleLabel()->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", s(10)));
    // shared_from_this cannot be used in a constructor, and an owning capture would keep the
    // pop-up alive through its own button, so the handlers capture plain this.
    sureBtn()->addTarget([this](ui::Control&) { sureBtnClick(); }, ui::kControlEventTouchUpInside);
    addSubview(sureBtn());
    closeBtn()->setFrame(s({315, 20, 36, 36}));
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    // In landscape on top of the pop-up; in portrait inside the frame image at the
    // origin, the same place.
    if (ui::DesignScale::statusBarIsLandscape()) {
        addSubview(closeBtn());
    } else {
        backBg()->addSubview(closeBtn());
    }
}

void VZTurnTableGiftView::binData(std::vector<Items> items, int64_t type) {
    type_ = type;
    const char* title = type == kCardFlipType ? "一键领取" : type == kOnlineTimeType ? "再抽一次" : "确定";
    sureBtn()->setAttributedTitle(sureTitle(title, 14));
    // Chosen again on each bind, so a pop-up bound for 15 and then for 12 goes back to the normal
    // panel.
    backBg()->setImage(ui::Image::named(type == kOnlineTimeType ? kOnlineTimePanelImage : kPanelImage));
    // Has to come before the reload, which reads this vector through the grid source.
    dataArrM_ = std::move(items);
    collectionView_->reloadData();
}

void VZTurnTableGiftView::show() { showOnKeyWindow(kDesignSize); }

void VZTurnTableGiftView::dissmiss() {
    // Queued so that the pop-up is not taken apart while its button's handler is still running.
    // The captured pointer keeps it alive even if the close block drops the last other reference.
    base::Dispatch::main().async([self = std::static_pointer_cast<VZTurnTableGiftView>(shared_from_this())] {
        if (self->closeBlock_) self->closeBlock_();
        self->removeAll();
    });
}

void VZTurnTableGiftView::sureBtnClick() {
    if (type_ != kOnlineTimeType) {
        delayMethod();
        return;
    }
    // Each tap cancels the wait of the one before: taps at 0, 0.4 and 0.8 s lead to one
    // delayMethod call, at about 1.8 s.
    pendingAction_.cancel();
    actionPending_ = true;
    pendingAction_ = base::Dispatch::main().after(
        kActionDelaySeconds,
        [self = std::static_pointer_cast<VZTurnTableGiftView>(shared_from_this())] { self->delayMethod(); });
}

void VZTurnTableGiftView::delayMethod() {
    // Cleared before the block is queued, so isActionPending is already false when the more block
    // runs, unless a new tap has started another wait.
    actionPending_ = false;
    base::Dispatch::main().async([self = std::static_pointer_cast<VZTurnTableGiftView>(shared_from_this())] {
        if (self->moreBlock_) self->moreBlock_();
        self->removeAll();
    });
}

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Cancellable.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "props/core/VZJHShopGiftModel.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class CollectionView;
class ImageView;
}  // namespace ui

// The coin shop's exchange pop-up (360 x 286 design points, both orientations):
// the gift's prizes in a grid under the title plate and one confirm button with
// the price ("<coins>Vozu币兑换"). A confirm runs the exchange block 1 s after the
// last of a burst of taps; closing the pop-up (its close button, or the block's
// success) drops a confirm still waiting, so nothing is exchanged after the player
// closed it. Main queue only.
class VZJHExchangeGiftView : public PropsPopUp, public ui::CollectionViewDataSource {
public:
    using Block = std::function<void()>;

    static constexpr ui::Size kDesignSize{360, 286};
    static constexpr double kConfirmDelay = 1;

    VZJHExchangeGiftView();

    void binData(const VZJHShopGiftModel& gift);
    void setExchangeBlock(Block block) { exchangeBlock_ = std::move(block); }
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void show();
    // The close: drops a waiting confirm, then on the main queue runs the close
    // block and takes cover and pop-up off.
    void dissmiss();
    void sureBtnClick();

    const std::vector<VZJHGiftItems>& dataArrM() const { return dataArrM_; }
    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    long numberOfItemsInSection(ui::CollectionView&, long) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;

private:
    void drawIt();
    void delayMethod();

    std::vector<VZJHGiftItems> dataArrM_;
    Block exchangeBlock_;
    Block closeBlock_;
    base::Cancellable pendingConfirm_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Cancellable.h"
#include "props/core/Items.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class CollectionView;
}

// What a draw has won (360 x 286 design points): a grid of the prizes, five to a
// row, an action button whose title and panel image follow the caller's type and a
// close button. 19 (card flip): "一键领取"; 15 (online-time turntable): "再抽一次" on
// its own panel image; any other (12, 13): "确定". The close button runs the close
// block and takes the pop-up off; the action runs the more block and takes it off
// (the close block does not run). For type 15 the action waits 1 s after the last
// tap, so a burst of taps runs it once. All on the main queue.
class VZTurnTableGiftView : public PropsPopUp {
public:
    using Block = std::function<void()>;
    static constexpr ui::Size kDesignSize{360, 286};
    static constexpr int64_t kOnlineTimeType = 15;
    static constexpr int64_t kCardFlipType = 19;
    static constexpr double kActionDelaySeconds = 1;

    // Builds the panel for the status-bar orientation now.
    VZTurnTableGiftView();

    // Sets the type's title and panel image and shows the items.
    void binData(std::vector<Items> items, int64_t type);
    void setMoreBlock(Block block) { moreBlock_ = std::move(block); }
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void show();
    // The close button's action: the close block, then the removal, on the main queue.
    void dissmiss();
    // The action button's action: delayMethod() now, or for type 15 1 s after the
    // last tap.
    void sureBtnClick();
    // The action's effect: the more block, then the removal, on the main queue.
    void delayMethod();

    int64_t type() const { return type_; }
    // Whether a type-15 action waits for its second to pass.
    bool isActionPending() const { return actionPending_; }
    const std::vector<Items>& dataArrM() const { return dataArrM_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

private:
    class Grid;

    std::shared_ptr<Grid> grid_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::vector<Items> dataArrM_;
    int64_t type_ = 0;
    Block moreBlock_;
    Block closeBlock_;
    base::Cancellable pendingAction_;
    bool actionPending_ = false;
};

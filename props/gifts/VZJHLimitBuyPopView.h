#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "props/core/VZJHTLFitems.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

// The limit-buy pop-up (queue entry "7"), shown by the pop-up scheduler when the
// role's level opens a level pack: the pack's prizes on the content plate under
// the title plate, the close button and "前往" (to the limit-buy page), laid out
// for the status-bar orientation at creation (550 x 248 design points landscape,
// 375 x 300 portrait) over the blurred cover. Prizes are laid from the strip's
// right edge leftwards, the first rightmost; a list wider than the strip is laid
// from its left edge instead, so that every prize can be scrolled to. Leaving by
// either button removes every "7" from the queue first, then takes the pop-up off
// on the main queue and runs the close block (close) or the pop block ("前往"),
// once. Main queue only.
class VZJHLimitBuyPopView : public PropsPopUp {
public:
    using Block = std::function<void()>;

    static constexpr char kQueueEntry[] = "7";
    static constexpr char kForwardTitle[] = "前往";

    VZJHLimitBuyPopView();

    void binData(const std::vector<VZJHTLFitems>& items);
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void setPopBlock(Block block) { popBlock_ = std::move(block); }
    void show();
    void dissmiss();
    void toLimitBuyViewClick();

    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& toLimitBuyView() const { return sureBtn(); }

private:
    void drawIt();
    void leave(bool forward);

    bool landscape_ = true;
    bool left_ = false;
    Block closeBlock_;
    Block popBlock_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "props/core/VZJHShopCoinModel.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// One of the four stages of the day-welfare page: the reward picture over a status
// plate with its text ("签到", "已签到", "豪华礼包", "已领取"). Stages 0 to 2 are the
// daily sign-ins, stage 3 the luxury gift. Binding a status moves the page's
// progress bar through the progress block: a claimable sign-in fills i thirds of
// the 265-point bar, a done one i + 1 thirds, the luxury stage (claimable or done)
// empties it; a stage not yet reachable or of an unknown status leaves it. Laid
// out for the status-bar orientation when made. Main queue only.
class VZDayChildBtn : public ui::Button {
public:
    using ProgressBlock = std::function<void(double width)>;  // design points

    static constexpr double kBarWidth = 265;
    static constexpr long kLuxuryStage = 3;

    VZDayChildBtn();

    const std::optional<VZJHShopCoinModel>& coinModel() const { return coinModel_; }
    void setCoinModel(VZJHShopCoinModel model) { coinModel_ = std::move(model); }
    void setGetProgressBlocks(ProgressBlock block) { getProgressBlocks_ = std::move(block); }
    // Shows the stage's look for the status (0 not reachable, 1 claimable, 2 done).
    void getGiftStauts(long status, unsigned long index);

    const std::shared_ptr<ui::ImageView>& giftBg() const { return giftBg_; }
    const std::shared_ptr<ui::ImageView>& statusBg() const { return statusBg_; }
    const std::shared_ptr<ui::Label>& statusLabel() const { return statusLabel_; }

private:
    void drawIt();

    std::optional<VZJHShopCoinModel> coinModel_;
    ProgressBlock getProgressBlocks_;
    std::shared_ptr<ui::ImageView> giftBg_;
    std::shared_ptr<ui::ImageView> statusBg_;
    std::shared_ptr<ui::Label> statusLabel_;
};

#pragma once

#include <vector>

#include "props/core/VZJHTLFitems.h"
#include "props/screens/PropsScheduledPopUp.h"

// The limit-buy pop-up (queue entry "7"), shown by the pop-up scheduler when the
// role's level opens a level pack: the pack's prizes on the content plate under
// the title plate, the close button and "前往" (to the limit-buy page), laid out
// as PropsScheduledPopUp lays them. Prizes are laid from the strip's right edge
// leftwards, the first rightmost; a list wider than the strip is laid from its left
// edge instead, so that every prize can be scrolled to. Leaving by either button
// removes every "7" from the queue first. Main queue only.
class VZJHLimitBuyPopView : public PropsScheduledPopUp {
public:
    static constexpr char kQueueEntry[] = "7";

    VZJHLimitBuyPopView();

    void binData(const std::vector<VZJHTLFitems>& items);
    void toLimitBuyViewClick();

    const std::shared_ptr<ui::Button>& toLimitBuyView() const { return sureBtn(); }

private:
    void drawIt();
    void leaveQueue() override;
};

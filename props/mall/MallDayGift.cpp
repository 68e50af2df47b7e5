/*
 * Shows the daily-gift badge as open or claimed and sends its claim through MallClaim, which lets
 * one run at a time. A reply with gifts changes the badge and opens the pop-up before the page
 * reloads.
 */
#include "props/mall/MallDayGift.h"

#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/screens/VZCommonGiftView.h"

namespace {

using ui::DesignScale;

constexpr char kClaimedImage[] = "VADUVIVO.bundle/mall/img_float_giftgeted";
constexpr char kGiftImage[] = "VADUVIVO.bundle/mall/img_float_gift";

}  // namespace

void MallDayGift::setClaimed(ui::Button& badge, bool claimed, bool landscape) {
    badge.setBackgroundImage(ui::Image::named(claimed ? kClaimedImage : kGiftImage));
    badge.setUserInteractionEnabled(!claimed);
    // In landscape both looks end at the same right edge, 440 + 68 = 456 + 52 = 508, so the wider
    // claimed image grows to the left.
    const ui::Rect frame = claimed ? (landscape ? DesignScale::L({440, 305, 68, 55}) : DesignScale::P({307, 390, 68, 55}))
                                   : (landscape ? DesignScale::L({456, 305, 52, 55}) : DesignScale::P({313, 390, 52, 55}));
    badge.setFrame(frame);
    if (claimed && badge.superview()) badge.superview()->bringSubviewToFront(&badge);
}

void MallDayGift::claim(VZJHPropsGiftsViewModel& viewModel, const std::string& menuId, const VZJSuperRoleModel& role,
                        bool landscape, std::weak_ptr<ui::Button> badge, std::function<void()> reload) {
    claim_.send(
        [&](const MallClaim::Answered& answered, const MallClaim::Failed& failed) {
            viewModel.dayGiftImageGetByMenuID(
                menuId, role,
                [badge, landscape, answered](const std::vector<Items>& items) {
                    // An accepted reply that grants nothing is no claim.
                    if (!items.empty()) {
                        // Queued before answered queues its own block, so the badge and pop-up
                        // come ahead of the reload. If the badge has gone, no pop-up opens either.
                        base::Dispatch::main().async([badge, landscape, items] {
                            auto button = badge.lock();
                            if (!button) return;
                            setClaimed(*button, true, landscape);
                            auto popUp = std::make_shared<VZCommonGiftView>();
                            popUp->binData(items);
                            popUp->show();
                        });
                    }
                    // Called for an empty reply too; otherwise the claim would stay in flight and
                    // block later ones.
                    answered();
                },
                failed);
        },
        std::move(reload));
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {
class Button;
}
class PropsPageCell;

// The daily-gift badge of the gift pages: the base cell's button in one of two
// looks, unclaimed (tappable, "img_float_gift") or claimed (not tappable,
// "img_float_giftgeted"), at the frame of its look and orientation. A page binds
// it with its model's day_gift_get (the look is applied on the main queue after
// the bind, so after the pane has set the event block) and claims the gift from
// its dayGiftImageClick: "/getprop/daymenu" through the page's own view model, a
// PropsTapRequest of the badge; granted items switch the badge to the claimed look,
// show the reward pop-up and send the page's reload event with the menu id. An
// accepted reply without items changes nothing; a failure is told and reloads the
// menu. Main queue only.
class PropsDailyGiftBadge {
public:
    static constexpr char kUnclaimedImage[] = "VADUVIVO.bundle/gifts/img_float_gift";
    static constexpr char kClaimedImage[] = "VADUVIVO.bundle/mall/img_float_giftgeted";

    // The look's frame in points for the orientation.
    static ui::Rect frameOf(bool claimed, bool landscape);
    // Applies the look now: image, taps, frame; the claimed look (and the unclaimed
    // one in portrait) comes to the front of its superview.
    static void applyLook(ui::Button& badge, bool claimed, bool landscape);
    // Queues applyLook for day_gift_get (non-zero: claimed) on the main queue.
    static void bindLater(const std::shared_ptr<ui::Button>& badge, int64_t dayGiftGet, bool landscape);
    // The claim of the page's menu with the page's role.
    static void claim(const std::shared_ptr<PropsPageCell>& page, const std::shared_ptr<ui::Button>& badge,
                      const std::string& menuId, bool landscape);
};

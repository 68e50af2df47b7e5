#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {
class Button;
}
class PropsPageCell;

// The daily-gift badge of the props pages: the base cell's button in one of two
// looks, unclaimed (tappable) or claimed (not tappable), at the frame of its look and
// orientation. A page binds it with its model's day_gift_get (the look is applied on
// the main queue after the bind, so after the pane has set the event block) and
// claims the gift from its dayGiftImageClick: "/getprop/daymenu" through the page's
// own view model, a PropsTapRequest of the badge; granted items switch the badge to
// the claimed look, show the reward pop-up and send the page's reload event with the
// menu id. A failure is told and reloads the menu. A claim answered after a logout
// (PropsLogin) changes nothing. The gift, reward and privilege pages and the mall
// pages each have a Look of their own. Main queue only.
class PropsDailyGiftBadge {
public:
    static constexpr char kUnclaimedImage[] = "VADUVIVO.bundle/gifts/img_float_gift";
    static constexpr char kClaimedImage[] = "VADUVIVO.bundle/mall/img_float_giftgeted";
    static constexpr char kMallUnclaimedImage[] = "VADUVIVO.bundle/mall/img_float_gift";

    // What sets one kind of page's badge apart.
    struct Look {
        const char* unclaimedImage;
        const char* claimedImage;
        // Design frames, landscape and portrait.
        ui::Rect unclaimedLandscape, claimedLandscape, unclaimedPortrait, claimedPortrait;
        // The claimed badge comes to the front of its superview; the unclaimed one
        // too in portrait when this is set.
        bool unclaimedInFrontInPortrait;
        // Whether an accepted answer that grants nothing reloads the menu as well.
        bool reloadsWhenNothingIsGranted;
    };
    // The gift, reward and privilege pages' badge.
    static const Look kGiftPages;
    // The mall pages' badge: the mall's gift image, smaller frames, only the claimed
    // look in front, and every answer reloads (the server's state is the truth).
    static const Look kMallPages;

    // The look's frame in points for the orientation.
    static ui::Rect frameOf(bool claimed, bool landscape, const Look& look = kGiftPages);
    // Applies the look now: image, taps, frame, place among its siblings.
    static void applyLook(ui::Button& badge, bool claimed, bool landscape, const Look& look = kGiftPages);
    // Queues applyLook for day_gift_get (non-zero: claimed) on the main queue.
    static void bindLater(const std::shared_ptr<ui::Button>& badge, int64_t dayGiftGet, bool landscape,
                          const Look& look = kGiftPages);
    // The claim of the page's menu with the page's role.
    static void claim(const std::shared_ptr<PropsPageCell>& page, const std::shared_ptr<ui::Button>& badge,
                      const std::string& menuId, bool landscape, const Look& look = kGiftPages);
};

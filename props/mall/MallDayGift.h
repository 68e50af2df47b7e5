#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdkkit/VZJSuperRoleModel.h"

class VZJHPropsGiftsViewModel;
namespace ui {
class Button;
}

// The daily-gift badge of the mall pages (a button of the base cell): its two looks
// and its claim. Main queue only.
class MallDayGift {
public:
    // Claimed: the claimed image at its larger frame, no touches, in front of its
    // siblings; unclaimed: the gift image at its frame, taking touches.
    static void setClaimed(ui::Button& badge, bool claimed, bool landscape);
    // Claims the menu's daily gift ("/getprop/daymenu"). When the server grants at
    // least one item: on the main queue the badge takes the claimed look, the
    // reward pop-up shows the items, then claimed() runs. A refusal, a failure and
    // an accepted reply without items change nothing.
    static void claim(VZJHPropsGiftsViewModel& viewModel, const std::string& menuId, const VZJSuperRoleModel& role,
                      bool landscape, std::weak_ptr<ui::Button> badge, std::function<void()> claimed);
};

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "props/mall/MallClaim.h"
#include "sdkkit/VZJSuperRoleModel.h"

class VZJHPropsGiftsViewModel;
namespace ui {
class Button;
}

// The daily-gift badge of the mall pages (a button of the base cell): its two looks
// and its claim; a page keeps one for its claims. Main queue only.
class MallDayGift {
public:
    // Claimed: the claimed image at its larger frame, no touches, in front of its
    // siblings; unclaimed: the gift image at its frame, taking touches.
    static void setClaimed(ui::Button& badge, bool claimed, bool landscape);
    // Claims the menu's daily gift ("/getprop/daymenu"), one claim at a time
    // (MallClaim). When the server grants at least one item: on the main queue the
    // badge takes the claimed look and the reward pop-up shows the items. Whatever
    // the outcome, reload runs once the claim has answered; a failure says why.
    void claim(VZJHPropsGiftsViewModel& viewModel, const std::string& menuId, const VZJSuperRoleModel& role,
               bool landscape, std::weak_ptr<ui::Button> badge, std::function<void()> reload);

private:
    MallClaim claim_;
};

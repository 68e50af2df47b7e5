#pragma once

#include "props/screens/PropsMenuScreen.h"

// The landscape gift-pack screen (type "1"): the gift menu on the left, whose rows
// 3, 4, 5 and 9 expand into a sub-menu, beside the page; a recharge button of a
// page closes it for the game's recharge page.
class VZJHPropsGiftsView final : public PropsMenuScreen {
public:
    VZJHPropsGiftsView();

    static Look standardLook();
};

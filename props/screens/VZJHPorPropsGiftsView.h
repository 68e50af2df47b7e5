#pragma once

#include "props/screens/PropsMenuScreen.h"

// The portrait gift-pack screen (type "1"): the gift strip above the page; pages
// with sub-pages carry their own switch. A recharge button of a page closes it for
// the game's recharge page. The portrait item tips of the pages look for it among
// the subviews of the main window and of its root view.
class VZJHPorPropsGiftsView final : public PropsMenuScreen {
public:
    VZJHPorPropsGiftsView();

    static Look standardLook();
};

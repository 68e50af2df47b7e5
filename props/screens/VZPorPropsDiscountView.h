#pragma once

#include "props/screens/PropsMenuScreen.h"

// The portrait discount screen (type "3"): the gift strip above the page. Every
// close runs the props pop-up queue 1 s later, but the one a page's recharge
// button asks for. The portrait item tips of the time-limited gifts look for it
// among the subviews of the main window and of its root view.
class VZPorPropsDiscountView final : public PropsMenuScreen {
public:
    VZPorPropsDiscountView();

    static Look standardLook();
};

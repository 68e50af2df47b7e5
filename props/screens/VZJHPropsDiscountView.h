#pragma once

#include "props/screens/PropsMenuScreen.h"

// The landscape discount screen (type "3"): the gift menu on the left, whose rows
// 3, 4 and 5 expand into a sub-menu once tapped, beside the page. A close by the
// close button runs the props pop-up queue 1 s later; a page's recharge button
// does nothing here.
class VZJHPropsDiscountView final : public PropsMenuScreen {
public:
    VZJHPropsDiscountView();

    static Look standardLook();
};

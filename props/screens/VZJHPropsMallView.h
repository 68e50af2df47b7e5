#pragma once

#include "props/screens/PropsMenuScreen.h"

// The landscape mall (type "2"): the mall menu on the left of the page, on one
// background chosen by menu (sponsor props and online turntable have their own).
// A close by the close button runs the props pop-up queue 1 s later.
class VZJHPropsMallView final : public PropsMenuScreen {
public:
    VZJHPropsMallView();

    static Look standardLook();
};

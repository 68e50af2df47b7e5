#pragma once

#include "props/screens/PropsMenuScreen.h"

// The portrait mall (type "2"): the mall strip above the page, under a title
// image and the page's rule tip, both chosen by menu. A close by the close button
// runs the props pop-up queue 1 s later. The wheel sectors' item tips look for it
// among the subviews of the main window and of its root view.
class VZPorPropsMallView final : public PropsMenuScreen {
public:
    VZPorPropsMallView();

    static Look standardLook();
};

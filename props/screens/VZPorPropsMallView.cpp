/*
 * Configures the shared menu screen as the portrait mall, through one Look of frames, images and
 * flags.
 */
#include "props/screens/VZPorPropsMallView.h"

VZPorPropsMallView::VZPorPropsMallView() : PropsMenuScreen("2", false, standardLook()) {}

PropsMenuScreen::Look VZPorPropsMallView::standardLook() {
    Look look;
    look.backFrame = {0, 42, 375, 545};
    look.backImage = "VADUVIVO.bundle/portrait/bgcon_supermall";
    look.titleAndTip = true;
    look.paneFrame = {0, 118, 375, 445};
    look.paneOnBack = true;
    look.menuFrame = {36, 77, 309, 41};
    look.menuOnBack = true;
    // The background ends at 42 + 545 = 587, which leaves 14 points above the button; change the
    // two frames together.
    look.closeFrame = {0, 601, 66, 66};
    look.closeImage = "VADUVIVO.bundle/portrait/main_hallclose";
    look.popsAfterCloseClick = true;
    return look;
}

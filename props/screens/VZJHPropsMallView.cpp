/*
 * Turns the shared menu screen into the landscape mall purely by data: the constructor passes the
 * type and a filled Look to the base.
 */
#include "props/screens/VZJHPropsMallView.h"

VZJHPropsMallView::VZJHPropsMallView() : PropsMenuScreen("2", true, standardLook()) {}

PropsMenuScreen::Look VZJHPropsMallView::standardLook() {
    Look look;
    look.backImage = "VADUVIVO.bundle/mall/bgcon_supermall";
    look.backImagesByMenu = {{14, "VADUVIVO.bundle/mall/bgcon_sponsovipr"}, {15, "VADUVIVO.bundle/mall/bgcon_bugturnable"}};
    look.sashImage = "VADUVIVO.bundle/mall/image_sash";
    look.sashFrame = {48, 215, 190, 160};
    look.menuFrame = {28, 66, 75, 260};
    look.menuOnBack = true;
    // The menu ends at x = 28 + 75 = 103, so the pane at 105 clears it by 2 design points; check
    // both frames when moving either.
    look.paneFrame = {105, 0, 562, 375};
    look.paneOnBack = true;
    look.closeFrame = {539, 30, 60, 60};
    look.closeOnBack = true;
    look.closeImage = "VADUVIVO.bundle/mall/main_close";
    look.popsAfterCloseClick = true;
    return look;
}

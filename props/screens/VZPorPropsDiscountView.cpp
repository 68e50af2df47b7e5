/*
 * Configures the shared menu screen as the portrait discount screen, through one Look of frames,
 * images and closing flags.
 */
#include "props/screens/VZPorPropsDiscountView.h"

VZPorPropsDiscountView::VZPorPropsDiscountView() : PropsMenuScreen("3", false, standardLook()) {}

PropsMenuScreen::Look VZPorPropsDiscountView::standardLook() {
    Look look;
    look.backFrame = {5, 75, 365, 520};
    look.backImage = "VADUVIVO.bundle/portrait/bg_supergifts_dis";
    look.backImagesByMenu = {{20, "VADUVIVO.bundle/portrait/bg_infiniterecharge"}};
    look.paneFrame = {0, 77, 375, 525};
    look.menuFrame = {22, 42, 325, 36};
    // The background ends at 75 + 520 = 595 and the button starts 14 points lower, at 609; a
    // change to backFrame has to be repeated here.
    look.closeFrame = {-5, 75 + 520 + 14, 55, 42};
    look.closeImage = "VADUVIVO.bundle/portrait/main_close_gift";
    look.rechargeCloses = true;
    look.popsAfterCloseClick = true;
    look.popsAfterDissmiss = true;
    return look;
}

/*
 * Configures the shared menu screen for landscape discounts through the Look alone.
 */
#include "props/screens/VZJHPropsDiscountView.h"

VZJHPropsDiscountView::VZJHPropsDiscountView() : PropsMenuScreen("3", true, standardLook()) {}

PropsMenuScreen::Look VZJHPropsDiscountView::standardLook() {
    Look look;
    look.backFrame = {78, 8, 570, 367};
    look.backImage = "VADUVIVO.bundle/gifts/bg_superdiscount";
    look.backImagesByMenu = {{20, "VADUVIVO.bundle/gifts/bg_infiniterecharge"}};
    // Fits the background's size: 25 + 545 gives its width of 570, and both are 367 high. A change
    // to backFrame needs the same change here.
    look.paneFrame = {25, 0, 545, 367};
    look.paneOnBack = true;
    look.menuFrame = {10, 80, 96, 295};
    look.closeFrame = {587, 38, 60, 60};
    look.closeImage = "VADUVIVO.bundle/gifts/main_close";
    look.subMenuIds = {3, 4, 5};
    look.discountSubMenuIds = {2, 4, 5, 6, 7};
    look.rechargeCloses = true;
    look.popsAfterCloseClick = true;
    return look;
}

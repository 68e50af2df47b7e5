/*
 * Configures the shared menu screen for landscape gift packs; unlike the discount screen it sets
 * opensLikeATap and opensAtSubIndex.
 */
#include "props/screens/VZJHPropsGiftsView.h"

// standardLook is static because it runs before the base class is constructed.
VZJHPropsGiftsView::VZJHPropsGiftsView() : PropsMenuScreen("1", true, standardLook()) {}

PropsMenuScreen::Look VZJHPropsGiftsView::standardLook() {
    Look look;
    look.backFrame = {78, 8, 570, 367};
    look.backImage = "VADUVIVO.bundle/gifts/bg_supergifts";
    look.backImagesByMenu = {{19, "VADUVIVO.bundle/gifts/bg_luckycard"}, {20, "VADUVIVO.bundle/gifts/bg_infiniterecharge"}};
    look.paneFrame = {25, 0, 545, 367};
    look.paneOnBack = true;
    look.menuFrame = {5, 80, 101, 295};
    look.closeFrame = {577, 28, 60, 60};
    look.closeImage = "VADUVIVO.bundle/gifts/main_close";
    // Holds the same ids for which VZJHGiftMenuCell draws a down arrow; keep the two in step.
    look.subMenuIds = {3, 4, 5, 9};
    look.discountSubMenuIds = {4};
    look.opensLikeATap = true;
    look.opensAtSubIndex = true;
    look.rechargeCloses = true;
    return look;
}

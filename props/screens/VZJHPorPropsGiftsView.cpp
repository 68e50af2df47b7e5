/*
 * Configures the shared menu screen for portrait gift packs, purely through the Look passed to the
 * base constructor.
 */
#include "props/screens/VZJHPorPropsGiftsView.h"

VZJHPorPropsGiftsView::VZJHPorPropsGiftsView() : PropsMenuScreen("1", false, standardLook()) {}

PropsMenuScreen::Look VZJHPorPropsGiftsView::standardLook() {
    Look look;
    look.backFrame = {5, 77, 365, 520};
    look.backImage = "VADUVIVO.bundle/portrait/bg_supergifts";
    look.backImagesByMenu = {{19, "VADUVIVO.bundle/portrait/bg_luckycard"},
                             {20, "VADUVIVO.bundle/portrait/bg_infiniterecharge"}};
    look.paneFrame = {0, 77, 375, 525};
    look.menuFrame = {22, 42, 325, 36};
    // The top edge is 611: the background starts at 77, is 520 high, and the button sits 14 points
    // below it.
    look.closeFrame = {-5, 77 + 520 + 14, 55, 42};
    look.closeImage = "VADUVIVO.bundle/portrait/main_close_gift";
    look.opensAtSubIndex = true;
    look.daySwitch = true;
    look.rechargeCloses = true;
    return look;
}

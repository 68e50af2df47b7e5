/*
 * Computes the factor that takes design lengths to screen points, and places scaled panels in the
 * middle of the screen. The overloads without a screen pass the main screen's size to those that
 * take one, so both follow the same rule.
 */
#include "platform/ui/DesignScale.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace ui {

double DesignScale::landscapeScale(Size screen) {
    // An empty screen gives 1, which also keeps the ratio below from dividing by zero.
    if (screen.width <= 0 || screen.height <= 0) return 1;
    // 812 x 375 has ratio 2.17, so the height decides: 375 / 375 = 1. 1024 x 768 has ratio 1.33,
    // so the width decides: 1024 / 667 = 1.54.
    return screen.width / screen.height > kLongScreenRatio ? screen.height / kLandscapeDesign.height
                                                           : screen.width / kLandscapeDesign.width;
}

double DesignScale::portraitScale(Size screen) {
    if (screen.width <= 0 || screen.height <= 0) return 1;
    return screen.height / screen.width > kLongScreenRatio ? screen.width / kPortraitDesign.width
                                                           : screen.height / kPortraitDesign.height;
}

bool DesignScale::statusBarIsLandscape() {
    const InterfaceOrientation orientation = Application::shared().statusBarOrientation();
    return orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
}

double DesignScale::landscapeScale() { return landscapeScale(Screen::bounds().size); }

double DesignScale::portraitScale() { return portraitScale(Screen::bounds().size); }

Rect DesignScale::centred(Size designSize, double scale, Size screen) {
    const double w = designSize.width * scale, h = designSize.height * scale;
    // A 300 x 200 panel at scale 2 on 1334 x 750 becomes 600 x 400 at (367, 175).
    return {(screen.width - w) / 2, (screen.height - h) / 2, w, h};
}

Rect DesignScale::centredLandscape(Size designSize) {
    return centred(designSize, landscapeScale(), Screen::bounds().size);
}

Rect DesignScale::centredPortrait(Size designSize) { return centred(designSize, portraitScale(), Screen::bounds().size); }

}  // namespace ui

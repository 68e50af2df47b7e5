#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// Layout in design points. Landscape panels are drawn for a 667 x 375 screen,
// portrait ones for 375 x 667; a length is scaled by the screen's height / 375
// when the landscape screen is longer than 1.7 : 1 (the width would overscale),
// else by its width / 667 (portrait: width / 375 beyond 1.7, else height / 667).
// The screen is the main screen unless one is given.
class DesignScale {
public:
    static constexpr Size kLandscapeDesign{667, 375};
    static constexpr Size kPortraitDesign{375, 667};
    static constexpr double kLongScreenRatio = 1.7;

    static double landscapeScale();
    static double landscapeScale(Size screen);
    static double portraitScale();
    static double portraitScale(Size screen);

    // n design points of a landscape (L) or portrait (P) layout, on the main screen.
    static double L(double n) { return n * landscapeScale(); }
    static double P(double n) { return n * portraitScale(); }
    // Every coordinate of a design rectangle scaled.
    static Rect L(const Rect& r) { return scaled(r, landscapeScale()); }
    static Rect P(const Rect& r) { return scaled(r, portraitScale()); }
    // The layout of the application's status-bar orientation: landscape (either
    // side) on the landscape design screen, every other orientation on the portrait one.
    static bool statusBarIsLandscape();
    static double ofStatusBar(double n) { return statusBarIsLandscape() ? L(n) : P(n); }
    static Rect ofStatusBar(const Rect& r) { return statusBarIsLandscape() ? L(r) : P(r); }

    // A design size scaled, its aspect kept, centred in the screen.
    static Rect centredLandscape(Size designSize);
    static Rect centredPortrait(Size designSize);
    static Rect centred(Size designSize, double scale, Size screen);

private:
    static Rect scaled(const Rect& r, double k) { return {r.x() * k, r.y() * k, r.width() * k, r.height() * k}; }
};

}  // namespace ui

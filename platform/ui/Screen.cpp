/*
 * Reads size and scale from the current device on each call, while the safe area insets live in
 * one static value that the setter replaces whole.
 */
#include "platform/ui/Screen.h"

#include "platform/base/Device.h"

namespace ui {

Rect Screen::bounds() {
    const auto& d = base::Device::current();
    return {0, 0, d.screenWidth, d.screenHeight};
}

double Screen::scale() { return base::Device::current().screenScale; }

namespace {
EdgeInsets& insetsSlot() {
    static EdgeInsets insets;
    return insets;
}
}  // namespace

EdgeInsets Screen::safeAreaInsets() { return insetsSlot(); }

void Screen::setSafeAreaInsets(EdgeInsets insets) { insetsSlot() = insets; }

}  // namespace ui

#pragma once

#include <memory>

namespace ui {
class View;
class Window;
}  // namespace ui

// Where the props SDK puts its screens and pop-ups: the application delegate's
// window when it has one, else the key window; and the orientation they are laid
// out for. Main queue only.
class PropsMainWindow {
public:
    // nullptr when there is no window at all.
    static std::shared_ptr<ui::Window> window();
    // The main window's root controller's view, else the window itself.
    static std::shared_ptr<ui::View> rootView();
    // A landscape status-bar orientation (either side); everything else is portrait.
    static bool isLandscape();
};

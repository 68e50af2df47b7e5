#pragma once

#include <memory>

namespace ui {
class ViewController;
class Window;
}  // namespace ui

// Finds the window the channel screens put their toasts and views on. Main queue.
class HVJWindowManager {
public:
    // The key window when it is screen-sized, shown and opaque; else the frontmost
    // window that is; else the key window (nullptr when there is none).
    static std::shared_ptr<ui::Window> topWindow();
    // The screen in front on the top window: the last of what its root screen
    // presents in turn (the account centre over the game, an alert over that), the
    // root itself when it presents nothing; nullptr without a root screen. A screen
    // presented from here shows over everything the window shows.
    static std::shared_ptr<ui::ViewController> frontScreen();
};

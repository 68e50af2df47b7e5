#pragma once

#include <memory>

namespace ui {
class Window;
}

// Finds the window the channel screens put their toasts and views on. Main queue.
class HVJWindowManager {
public:
    // The key window when it is screen-sized, shown and opaque; else the frontmost
    // window that is; else the key window (nullptr when there is none).
    static std::shared_ptr<ui::Window> topWindow();
};

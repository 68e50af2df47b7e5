/*
 * Picks the window that channel views go on, and from it the screen in front. The key window is
 * tried first, so it wins even over a qualifying window that lies above it.
 */
#include "channel/base/HVJWindowManager.h"

#include "platform/base/Log.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

bool qualifies(const ui::Window& window) {
    return window.bounds() == ui::Screen::bounds() && !window.isHidden() && window.isOpaque();
}

}  // namespace

std::shared_ptr<ui::Window> HVJWindowManager::topWindow() {
    std::shared_ptr<ui::Window> key = ui::Window::keyWindow();
    if (key && qualifies(*key)) {
        base::logf("keyWindow = %@", key->typeName());
        return key;
    }
    const auto windows = ui::Window::windows();
    // The list is walked from its end, where the frontmost window stands.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (qualifies(**it)) return *it;
    }
    // Nothing qualified, so the key window is returned although it failed the test; it may be
    // null.
    return key;
}

std::shared_ptr<ui::ViewController> HVJWindowManager::frontScreen() {
    auto window = topWindow();
    auto front = window ? window->rootViewController() : nullptr;
    while (front && front->presentedViewController()) front = front->presentedViewController();
    return front;
}

/*
 * Finds the window and view that props screens are added to, and the orientation for their layout.
 * rootView builds on window and passes its nullptr on, so callers must check the result.
 */
#include "props/core/PropsMainWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

std::shared_ptr<ui::Window> PropsMainWindow::window() {
    if (auto delegate = ui::Application::shared().delegate()) {
        // A delegate may exist without a window; that case falls through to the key window as
        // well.
        if (auto window = delegate->window()) return window;
    }
    return ui::Window::keyWindow();
}

std::shared_ptr<ui::View> PropsMainWindow::rootView() {
    auto main = window();
    if (!main) return nullptr;
    if (auto root = main->rootViewController()) return root->view();
    return main;
}

bool PropsMainWindow::isLandscape() {
    const ui::InterfaceOrientation orientation = ui::Application::shared().statusBarOrientation();
    return orientation == ui::InterfaceOrientation::LandscapeLeft ||
           orientation == ui::InterfaceOrientation::LandscapeRight;
}

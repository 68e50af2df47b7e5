/*
 * Chooses the screen for a type and orientation, finds the open ones, and tracks the views a
 * screen hangs on a window outside itself. Those views are held weakly in viewsOnWindows_, so the
 * list never keeps one alive, and removeViewsOnWindows() takes off those that still exist. With no
 * screen to belong to, a view is tied to the login instead.
 */
#include "props/screens/PropsScreenContainer.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "props/core/PropsEntry.h"
#include "props/core/PropsMainWindow.h"
#include "props/screens/VZJHPorPropsGiftsView.h"
#include "props/screens/VZJHPropsDiscountView.h"
#include "props/screens/VZJHPropsGiftsView.h"
#include "props/screens/VZJHPropsMallView.h"
#include "props/screens/VZPorPropsDiscountView.h"
#include "props/screens/VZPorPropsMallView.h"

// Every type but "1" and "2" gets the discount screen, so "3" needs no test of its own.
std::shared_ptr<PropsScreenContainer> PropsScreenContainer::make(const std::string& type, bool landscape) {
    if (type == "1") {
        if (landscape) return std::make_shared<VZJHPropsGiftsView>();
        return std::make_shared<VZJHPorPropsGiftsView>();
    }
    if (type == "2") {
        if (landscape) return std::make_shared<VZJHPropsMallView>();
        return std::make_shared<VZPorPropsMallView>();
    }
    if (landscape) return std::make_shared<VZJHPropsDiscountView>();
    return std::make_shared<VZPorPropsDiscountView>();
}

std::vector<std::shared_ptr<PropsScreenContainer>> PropsScreenContainer::openContainers() {
    auto window = PropsMainWindow::window();
    if (!window) return {};
    std::vector<std::shared_ptr<PropsScreenContainer>> open = window->subviewsOfType<PropsScreenContainer>();
    // Containers in the root view follow the window's own: with A on the window and B in the root
    // view the list is A, B, and front() returns B.
    if (auto root = window->rootViewController()) {
        for (const auto& container : root->view()->subviewsOfType<PropsScreenContainer>()) open.push_back(container);
    }
    return open;
}

std::shared_ptr<PropsScreenContainer> PropsScreenContainer::front() {
    const auto open = openContainers();
    return open.empty() ? nullptr : open.back();
}

void PropsScreenContainer::putOnWindow(ui::View& window, const std::shared_ptr<ui::View>& view) {
    // Drops dead entries and any earlier entry for view, so putting it on twice leaves one.
    std::erase_if(viewsOnWindows_, [&view](const std::weak_ptr<ui::View>& kept) {
        const auto shown = kept.lock();
        return !shown || shown == view;
    });
    viewsOnWindows_.push_back(view);
    window.addSubview(view);
}

void PropsScreenContainer::putOnWindowOf(const std::shared_ptr<PropsScreenContainer>& screen, ui::View& window,
                                         const std::shared_ptr<ui::View>& view) {
    if (screen) {
        screen->putOnWindow(window, view);
        return;
    }
    window.addSubview(view);
    // Without a screen to leave with, it leaves with the login it shows for.
    PropsEntry::current().closeAtLogout(view, [weak = std::weak_ptr<ui::View>(view)] {
        if (auto shown = weak.lock()) shown->removeFromSuperview();
    });
}

void PropsScreenContainer::removeViewsOnWindows() {
    // The list is emptied before any view comes off, so a putOnWindow() during a removal cannot
    // disturb this loop.
    const auto views = std::move(viewsOnWindows_);
    viewsOnWindows_.clear();
    for (const auto& kept : views) {
        if (auto view = kept.lock()) view->removeFromSuperview();
    }
}

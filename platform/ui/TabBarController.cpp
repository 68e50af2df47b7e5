/*
 * Keeps child controllers as tabs and shows the selected one's view together with a tab bar. Taps,
 * setters and changes in the children all end in showSelected, which refreshes the bar and swaps
 * the views. selectedIndex_ says which tab should show and shown_ which child was last put in, so
 * comparing the two tells whether a swap is due. Before the view is loaded only the index and the
 * bar's items change; loadView then inserts the selected view.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

void TabBarController::loadView() {
    ViewController::loadView();
    auto root = view();
    root->addSubview(tabBar_);
    // The controller owns the bar and the bar owns this closure, so a strong capture would make a
    // cycle that keeps both alive.
    tabBar_->didSelectItem = [weak = weak_from_this()](size_t index) {
        if (auto self = std::static_pointer_cast<TabBarController>(weak.lock())) self->setSelectedIndex(index);
    };
    syncItems();
    if (auto selected = selectedViewController()) {
        root->insertSubviewBelow(selected->view(), tabBar_.get());
        shown_ = selected;
    }
    layoutContentViews();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    // The selection is settled once, when the new tabs are all in.
    changingTabs_ = true;
    // A copy, because removing a child changes the list being walked.
    const auto old = childViewControllers();
    for (const auto& c : old) c->removeFromParentViewController();
    for (const auto& c : controllers) {
        // With the old tabs out, a controller whose parent is already this one is a repeat within
        // the argument and is skipped, as null is.
        if (c && c->parentViewController().get() != this) addChildViewController(c);
    }
    changingTabs_ = false;
    selectedIndex_ = childViewControllers().empty() ? kNoSelection : 0;
    showSelected();
}

void TabBarController::childViewControllersDidChange() {
    if (changingTabs_) return;
    const auto& children = childViewControllers();
    // An index still in range is kept. With three tabs and index 2, removing one leaves size 2, so
    // 2 >= 2 falls back to tab 0.
    if (children.empty()) {
        selectedIndex_ = kNoSelection;
    } else if (selectedIndex_ == kNoSelection || selectedIndex_ >= children.size()) {
        selectedIndex_ = 0;
    }
    showSelected();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    const auto& children = childViewControllers();
    // kNoSelection is the largest size_t, so this one bound check also covers having no selection.
    return selectedIndex_ < children.size() ? children[selectedIndex_] : nullptr;
}

void TabBarController::setSelectedIndex(size_t index) {
    if (index >= childViewControllers().size()) return;
    selectedIndex_ = index;
    showSelected();
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    const auto& children = childViewControllers();
    auto it = std::find(children.begin(), children.end(), controller);
    if (it != children.end()) setSelectedIndex(size_t(it - children.begin()));
}

void TabBarController::showSelected() {
    updateTabBar();
    auto previous = shown_;
    auto selected = selectedViewController();
    if (!isViewLoaded() || selected == previous) return;
    // Set before the swap, so a nested call for the same tab returns early instead of swapping
    // twice.
    shown_ = selected;
    auto root = view();
    auto bar = tabBar_;
    const Rect frame = contentFrame();
    auto swapViews = [root, bar, previous, selected, frame] {
        if (previous && previous->view()->superview() == root) previous->view()->removeFromSuperview();
        if (selected) {
            auto selectedView = selected->view();
            selectedView->setFrame(frame);
            root->insertSubviewBelow(selectedView, bar.get());
        }
    };
    if (!isAppearing()) {
        swapViews();
        return;
    }
    // A tab switch is not animated: the did-callbacks follow after the current event.
    std::vector<std::shared_ptr<ViewController>> from;
    if (previous) from.push_back(previous);
    runTransition(from, selected, false, swapViews, nullptr, nullptr);
}

void TabBarController::updateTabBar() {
    syncItems();
    relayoutView();
}

void TabBarController::syncItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& c : childViewControllers()) items.push_back(c->tabBarItem());
    tabBar_->setItems(std::move(items));
    tabBar_->setSelectedIndex(selectedIndex_);
}

bool TabBarController::tabBarHiddenBySelection() const {
    auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    if (!nav) return false;
    const auto& stack = nav->viewControllers();
    // Skips the root, which was not pushed, and looks at the whole rest of the stack, so a hiding
    // controller counts even with others above it. An empty stack has no first element to step
    // over.
    return std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                       [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

Rect TabBarController::contentFrame() {
    auto root = view();
    const Rect b = root->bounds();
    if (tabBarHiddenBySelection()) return b;
    const double barHeight = TabBar::kHeight + root->safeAreaInsets().bottom;
    return {b.x(), b.y(), b.width(), std::max(0.0, b.height() - barHeight)};
}

void TabBarController::layoutContentViews() {
    auto root = view();
    const Rect b = root->bounds();
    const double barHeight = TabBar::kHeight + root->safeAreaInsets().bottom;
    tabBar_->setHidden(tabBarHiddenBySelection());
    tabBar_->setFrame({b.x(), b.maxY() - barHeight, b.width(), barHeight});
    // isViewLoaded() is asked before view(), which would load the view. The superview test leaves
    // alone a selected view that has not been swapped in yet.
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded() && selected->view()->superview() == root) {
        selected->view()->setFrame(contentFrame());
    }
}

}  // namespace ui

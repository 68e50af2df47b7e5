/*
 * Keeps a stack of controllers as its children and shows the last one below the bar. A change to
 * the stack edits the children first and then calls transitionTo() with the controller that was on
 * top before, which updates the bar and swaps the views. Until the view is loaded no views are
 * swapped; loadView() then puts in whichever controller is on top. The closures for the transition
 * and the back button hold this controller weakly.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

namespace ui {

NavigationController::NavigationController() : navigationBar_(std::make_shared<NavigationBar>()) {}

void NavigationController::initWithRootViewController(std::shared_ptr<ViewController> root) {
    setViewControllers({std::move(root)}, false);
}

void NavigationController::loadView() {
    ViewController::loadView();
    auto root = view();
    // The bar goes in first because the top controller's view is inserted below it.
    root->addSubview(navigationBar_);
    if (auto top = topViewController()) root->insertSubviewBelow(top->view(), navigationBar_.get());
    layoutContentViews();
    updateBar();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    const auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top) return nullptr;
    auto presented = top->presentedViewController();
    return presented ? presented : top;
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller) return;
    const auto& stack = childViewControllers();
    if (std::find(stack.begin(), stack.end(), controller) != stack.end()) {
        base::log("pushViewController: refused, the controller is already on the stack");
        return;
    }
    // Taken before the child is added, which makes the new controller the top.
    auto oldTop = topViewController();
    addChildViewController(controller);
    transitionTo(oldTop, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    if (childViewControllers().size() <= 1) return nullptr;
    auto top = topViewController();
    top->removeFromParentViewController();
    transitionTo(top, animated);
    return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    // A copy, because removing the children changes the live list. With A, B, C, D on the stack
    // and B as the target, C and D are removed and returned in that order, and the transition runs
    // from D to B.
    const auto stack = childViewControllers();
    auto it = std::find(stack.begin(), stack.end(), controller);
    if (it == stack.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
    if (popped.empty()) return {};
    for (const auto& c : popped) c->removeFromParentViewController();
    transitionTo(stack.back(), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    const auto& stack = childViewControllers();
    if (stack.empty()) return {};
    return popToViewController(stack.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    auto oldTop = topViewController();
    const auto old = childViewControllers();
    // The old children leave before the new ones join, so a controller in both lists takes its new
    // place. Null entries and repeats are skipped, a repeat because its parent is already this
    // controller.
    for (const auto& c : old) c->removeFromParentViewController();
    for (const auto& c : controllers) {
        if (c && c->parentViewController().get() != this) addChildViewController(c);
    }
    transitionTo(oldTop, animated);
}

void NavigationController::transitionTo(const std::shared_ptr<ViewController>& oldTop, bool animated) {
    updateBar();
    if (auto tabs = tabBarController()) tabs->updateTabBar();
    auto newTop = topViewController();
    // With the same controller on top there is nothing to swap, though the bar may have gained or
    // lost its back item above.
    if (!isViewLoaded() || oldTop == newTop) return;

    auto root = view();
    auto bar = navigationBar_;
    // The frame is taken when the new top shows: the old top may show or hide the
    // bar while it disappears.
    auto showNewTop = [root, bar, newTop, weakSelf = std::weak_ptr<ViewController>(shared_from_this())] {
        if (!newTop) return;
        auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
        auto topView = newTop->view();
        // Without the controller there is no content frame to ask for, so the view fills root.
        topView->setFrame(self ? self->contentFrame() : root->bounds());
        root->insertSubviewBelow(topView, bar.get());
    };
    // The old top's view leaves once the transition is over, unless it came back.
    auto removeOldTop = [root, oldTop, weakSelf = std::weak_ptr<ViewController>(shared_from_this())] {
        auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
        if (!oldTop || !oldTop->isViewLoaded() || (self && self->topViewController() == oldTop)) return;
        if (oldTop->view()->superview() == root) oldTop->view()->removeFromSuperview();
    };
    // When not appearing, both steps run at once and runTransition() is left out.
    if (!isAppearing()) {
        showNewTop();
        removeOldTop();
        return;
    }
    std::vector<std::shared_ptr<ViewController>> from;
    if (oldTop) from.push_back(oldTop);
    runTransition(from, newTop, animated, showNewTop, removeOldTop, nullptr);
}

void NavigationController::updateBar() {
    auto top = topViewController();
    if (!top) {
        navigationBar_->showItem(nullptr, nullptr);
        return;
    }
    std::shared_ptr<BarButtonItem> back;
    if (childViewControllers().size() > 1 && !top->navigationItem()->leftBarButtonItem()) {
        if (!backItem_) {
            // Made once and then reused. The controller owns the item, so a strong capture here
            // would be a cycle and neither would be freed.
            backItem_ = std::make_shared<BarButtonItem>("返回", [weak = weak_from_this()] {
                if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) {
                    self->popViewControllerAnimated(true);
                }
            });
        }
        back = backItem_;
    }
    navigationBar_->showItem(top->navigationItem(), back);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    navigationBarHidden_ = hidden;
    relayoutView();
}

// In a 320 by 568 view with a top inset of 20 this is {0, 64, 320, 504}; with the bar hidden the
// inset is not taken off either.
Rect NavigationController::contentFrame() {
    auto root = view();
    const Rect b = root->bounds();
    if (navigationBarHidden_) return b;
    const double top = root->safeAreaInsets().top + NavigationBar::kHeight;
    return {b.x(), b.y() + top, b.width(), std::max(0.0, b.height() - top)};
}

void NavigationController::layoutContentViews() {
    auto root = view();
    const Rect b = root->bounds();
    navigationBar_->setHidden(navigationBarHidden_);
    navigationBar_->setFrame({b.x(), b.y() + root->safeAreaInsets().top, b.width(), NavigationBar::kHeight});
    // isViewLoaded() is tested before view() is called, and a top whose view is not in root yet is
    // left alone; showNewTop sets its frame when it goes in.
    if (auto top = topViewController(); top && top->isViewLoaded() && top->view()->superview() == root) {
        top->view()->setFrame(contentFrame());
    }
}

std::shared_ptr<TabBarItem> NavigationController::tabBarItem() {
    const auto& stack = childViewControllers();
    if (hasTabBarItem() || stack.empty()) return ViewController::tabBarItem();
    return stack.front()->tabBarItem();
}

}  // namespace ui

#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

class BarButtonItem;
class NavigationBar;

// A stack of controllers with a navigation bar. Its children are the stack, the
// root first; only the top controller's view is in the navigation controller's
// view, in the content area below the bar (the whole view while the bar is
// hidden). Push and pop run the appearance callbacks of the controllers going and
// coming while the navigation controller itself is on screen; a pushed controller
// without a left bar item gets a back item ("返回") that pops it.
class NavigationController : public ViewController {
public:
    NavigationController();

    // Makes root the only controller on the stack.
    void initWithRootViewController(std::shared_ptr<ViewController> root);

    // A controller that is already on the stack is refused (logged).
    virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Pops the top controller and returns it; the root is never popped (nullptr).
    virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // Pops down to controller (down to the root) and returns the popped ones;
    // nothing when controller is not on the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    std::shared_ptr<ViewController> topViewController() const;
    // What is on screen: what the top controller presents, else the top controller.
    std::shared_ptr<ViewController> visibleViewController() const;

    std::shared_ptr<NavigationBar> navigationBar() const { return navigationBar_; }
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);
    // The frame of the top controller's view in this controller's view.
    Rect contentFrame();

    // The interactive pop gesture's delegate: stored, without effect headlessly.
    std::shared_ptr<void> interactivePopGestureDelegate() const { return popGestureDelegate_.lock(); }
    void setInteractivePopGestureDelegate(std::weak_ptr<void> delegate) { popGestureDelegate_ = std::move(delegate); }

    // The root controller's tab bar item unless this controller was given its own.
    std::shared_ptr<TabBarItem> tabBarItem() override;

    void loadView() override;

protected:
    void layoutContentViews() override;

private:
    // Shows the stack's new top: swaps the views, updates the bar and the tab
    // bar, and runs the appearance transition from the old top.
    void transitionTo(const std::shared_ptr<ViewController>& oldTop, bool animated);
    void updateBar();

    std::shared_ptr<NavigationBar> navigationBar_;
    std::shared_ptr<BarButtonItem> backItem_;  // made on the first push
    std::weak_ptr<void> popGestureDelegate_;
    bool navigationBarHidden_ = false;
};

}  // namespace ui

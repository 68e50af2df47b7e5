#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

class TabBar;

// Children side by side, one shown at a time, with a tab bar at the bottom. Every
// child (also one added with addChildViewController) is a tab; its tab bar item
// is the child's tabBarItem(). The selected child's view fills the area above the
// tab bar; the tab bar hides while the selected child is a navigation controller
// with a pushed controller that hides the bottom bar, and the content then reaches
// the bottom. Switching tabs runs the appearance callbacks of both children while
// the tab bar controller is on screen; a tap on an item switches to its tab.
class TabBarController : public ViewController {
public:
    static constexpr size_t kNoSelection = static_cast<size_t>(-1);

    TabBarController();

    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    // kNoSelection while there are no tabs.
    size_t selectedIndex() const { return selectedIndex_; }
    // An index past the last tab is ignored.
    void setSelectedIndex(size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    std::shared_ptr<TabBar> tabBar() const { return tabBar_; }
    // Re-reads the items and whether the selected tab hides the tab bar.
    void updateTabBar();

    void loadView() override;

protected:
    void layoutContentViews() override;
    void childViewControllersDidChange() override;

private:
    void syncItems();
    bool tabBarHiddenBySelection() const;
    Rect contentFrame();
    // Shows the selected child in place of the one shown now.
    void showSelected();

    std::shared_ptr<TabBar> tabBar_;
    std::shared_ptr<ViewController> shown_;  // the child whose view is in this view
    size_t selectedIndex_ = kNoSelection;
    bool changingTabs_ = false;
};

}  // namespace ui

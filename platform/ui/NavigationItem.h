#pragma once

#include <memory>
#include <string>

namespace ui {

class BarButtonItem;
class NavigationBar;
class View;

// What a controller shows in the navigation bar while it is on top of its
// navigation controller: a title (or a title view in its place) and the items at
// the left and right ends. The bar that shows the item is told of every change.
class NavigationItem {
public:
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    // Shown centred in the bar instead of the title; keeps its own size.
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

    // The bar that shows this item now (set by the bar).
    void setBar(std::weak_ptr<NavigationBar> bar) { bar_ = std::move(bar); }

private:
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::weak_ptr<NavigationBar> bar_;
};

}  // namespace ui

/*
 * Each setter stores its value and has the bar that shows the item, if there is one, place its
 * views again; the link to the bar is weak because the bar owns the item.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/NavigationBar.h"

namespace ui {

void NavigationItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_ = std::move(item);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_ = std::move(item);
    changed();
}

void NavigationItem::changed() {
    if (auto bar = bar_.lock()) bar->reloadItem();
}

}  // namespace ui

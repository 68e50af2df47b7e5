/*
 * Holds what one tab shows; the setters for title, images and colours store the value first and
 * then have the bar reload through changed().
 */
#include "platform/ui/TabBarItem.h"

#include "platform/ui/TabBar.h"

namespace ui {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<const Image> image, std::shared_ptr<const Image> selectedImage)
    : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

void TabBarItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void TabBarItem::setImage(std::shared_ptr<const Image> image) {
    image_ = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<const Image> image) {
    selectedImage_ = std::move(image);
    changed();
}

void TabBarItem::setTitleColor(Color color) {
    titleColor_ = color;
    changed();
}

void TabBarItem::setSelectedTitleColor(Color color) {
    selectedTitleColor_ = color;
    changed();
}

void TabBarItem::changed() {
    // The link is weak, so an item that is in no bar, or whose bar is gone, just keeps the new
    // value.
    if (auto bar = bar_.lock()) bar->reloadItems();
}

}  // namespace ui

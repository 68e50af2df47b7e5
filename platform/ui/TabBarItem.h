#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace ui {

class Image;
class TabBar;

// A controller's entry in a tab bar: title, image and the image shown while
// selected, with optional title colours per state. Images in the automatic
// rendering mode are tinted by the bar; images made with the original rendering
// mode keep their own colours. The bar that shows the item is told of changes.
class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, std::shared_ptr<const Image> image, std::shared_ptr<const Image> selectedImage);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    std::shared_ptr<const Image> image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image);
    // The image itself when no selected image was given.
    std::shared_ptr<const Image> selectedImage() const { return selectedImage_ ? selectedImage_ : image_; }
    void setSelectedImage(std::shared_ptr<const Image> image);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Title colours of the normal and the selected state; unset, the bar decides.
    const std::optional<Color>& titleColor() const { return titleColor_; }
    void setTitleColor(Color color);
    const std::optional<Color>& selectedTitleColor() const { return selectedTitleColor_; }
    void setSelectedTitleColor(Color color);

    // The bar that shows this item (set by the bar).
    void setBar(std::weak_ptr<TabBar> bar) { bar_ = std::move(bar); }

private:
    void changed();

    std::string title_;
    std::shared_ptr<const Image> image_;
    std::shared_ptr<const Image> selectedImage_;
    std::optional<Color> titleColor_;
    std::optional<Color> selectedTitleColor_;
    int tag_ = 0;
    std::weak_ptr<TabBar> bar_;
};

}  // namespace ui

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class Image;
class ImageView;
class TabBarItem;

// The look of a tab bar as one object (the newer way of styling it); where set,
// its values win over the bar's own properties.
struct TabBarAppearance {
    std::optional<Color> backgroundColor;
    std::shared_ptr<const Image> backgroundImage;
    std::shared_ptr<const Image> shadowImage;
    std::optional<Color> titleColor;          // normal state
    std::optional<Color> selectedTitleColor;  // selected state
};

// The bar at the bottom of a tab bar controller: one button per item, side by
// side, each an image above a small title. The selected item shows its selected
// image and the selected title colour (the bar's tint colour unless the item or
// the appearance says otherwise). A tap on an item calls didSelectItem.
class TabBar : public View {
public:
    static constexpr double kHeight = 49;
    static constexpr size_t kNoSelection = static_cast<size_t>(-1);

    TabBar();

    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    size_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(size_t index);
    // Told of a tap on an item (the tab bar controller, held weakly by the block).
    std::function<void(size_t index)> didSelectItem;

    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color);
    Color unselectedItemTintColor() const { return unselectedItemTintColor_; }
    void setUnselectedItemTintColor(Color color);
    Color barTintColor() const { return backgroundColor(); }
    void setBarTintColor(Color color) { setBackgroundColor(color); }
    std::shared_ptr<const Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<const Image> image) {
        backgroundImage_ = std::move(image);
        setNeedsDisplay();
    }
    std::shared_ptr<const Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<const Image> image);
    // The appearance in use; the scroll-edge one is only kept (nothing here
    // scrolls under the bar).
    const std::optional<TabBarAppearance>& standardAppearance() const { return standardAppearance_; }
    void setStandardAppearance(TabBarAppearance appearance);
    const std::optional<TabBarAppearance>& scrollEdgeAppearance() const { return scrollEdgeAppearance_; }
    void setScrollEdgeAppearance(TabBarAppearance appearance) {
        scrollEdgeAppearance_ = std::move(appearance);
        setNeedsDisplay();
    }

    // The title colour an item shows in a state.
    Color titleColorFor(const TabBarItem& item, bool selected) const;
    // Rebuilds the item buttons (an item's setters call this).
    void reloadItems();
    // The line along the upper edge, just outside the bar: the shadow image in use
    // at its own height, else a hairline.
    const std::shared_ptr<ImageView>& shadowView() const { return shadowView_; }

    // A change of size lays the items and the shadow out again.
    void setFrame(Rect frame) override;
    void setBounds(Rect bounds) override;
    void layoutSubviews() override;
    void draw(cairo_t* cr) const override;

private:
    class ItemButton;

    void updateShadow();

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<std::shared_ptr<ItemButton>> buttons_;
    std::shared_ptr<ImageView> shadowView_;
    size_t selectedIndex_ = kNoSelection;
    Color tintColor_;
    Color unselectedItemTintColor_;
    std::shared_ptr<const Image> backgroundImage_;
    std::shared_ptr<const Image> shadowImage_;
    std::optional<TabBarAppearance> standardAppearance_;
    std::optional<TabBarAppearance> scrollEdgeAppearance_;
};

}  // namespace ui

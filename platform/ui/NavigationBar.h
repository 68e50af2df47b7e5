#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace ui {

class BarButtonItem;
class Image;
class Label;
class NavigationItem;

// The bar at the top of a navigation controller, 44 points high, white unless
// given a bar tint. It shows one navigation item: its title view, or its title in
// a centred label (bold 17, the title text colour), centred on the bar; its left
// item (or the back item) at the left end and its right item at the right end,
// each vertically centred. A hairline (or the shadow image) runs along its lower
// edge, just outside the bar; the bar's colour also fills the strip above it up to
// the top of its superview (the status bar's place).
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kMargin = 16;

    NavigationBar();

    // backItem stands at the left when the item has no left item of its own.
    void showItem(std::shared_ptr<NavigationItem> item, std::shared_ptr<BarButtonItem> backItem);
    std::shared_ptr<NavigationItem> topItem() const { return item_; }
    // Places the shown item's views again (its setters call this).
    void reloadItem();

    Color barTintColor() const { return backgroundColor(); }
    void setBarTintColor(Color color) { setBackgroundColor(color); }
    // The colour of title items without a colour of their own.
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color);
    Color titleTextColor() const { return titleTextColor_; }
    void setTitleTextColor(Color color);
    std::shared_ptr<const Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<const Image> image);
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;
    void draw(cairo_t* cr) const override;
    // The strip above up to the superview's top and the line below.
    EdgeInsets paintOverflow() const override;

private:
    // The height of the line along the lower edge.
    double lineHeight() const;

    std::shared_ptr<NavigationItem> item_;
    std::shared_ptr<BarButtonItem> backItem_;
    std::shared_ptr<Label> titleLabel_;
    // The views placed for the item now: title (label or title view), left, right.
    std::shared_ptr<View> titleView_;
    std::shared_ptr<View> leftView_;
    std::shared_ptr<View> rightView_;
    Color tintColor_;
    Color titleTextColor_ = Color::black();
    std::shared_ptr<const Image> shadowImage_;
};

}  // namespace ui

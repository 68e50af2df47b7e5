#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;
class View;

// Lays a collection's items out in lines, as the original platform's flow layout
// does. Scrolling vertically, a line is a row filled left to right and rows stack
// downwards; scrolling horizontally, a line is a column filled top to bottom and
// columns stack to the right. A line takes as many items as fit its length (the
// collection's width or height less the section insets) with the minimum
// inter-item spacing, at least one; its free length is spread evenly between its
// items, and an item alone on its line is centred. Items are centred across their
// line, whose thickness is its largest item; lines are minimumLineSpacing apart.
// Sections follow one another, each inside its insets. A delegate that is a
// CollectionViewDelegateFlowLayout can size each item and space each section.
class CollectionViewFlowLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(EdgeInsets insets);
    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);

    // The collection this layout serves (known once the collection has loaded).
    std::shared_ptr<CollectionView> collectionView() const;
    // Has the collection lay its items out again (the setters above call it).
    void invalidateLayout();

    // Computes every item's frame for the collection's items and current size.
    void prepareLayout(CollectionView& collectionView);
    Size collectionViewContentSize() const { return contentSize_; }
    // In the collection's content coordinates; nothing for an item that does not exist.
    std::optional<Rect> frameForItemAtIndexPath(const IndexPath& indexPath) const;
    // The items whose frames meet rect, in index-path order.
    std::vector<std::pair<IndexPath, Rect>> itemsInRect(const Rect& rect) const;
    bool isValid() const { return valid_; }

private:
    Size itemSize_{50, 50};
    double minimumLineSpacing_ = 10;
    double minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    ScrollDirection scrollDirection_ = ScrollDirection::Vertical;
    std::weak_ptr<View> collectionView_;
    std::vector<std::pair<IndexPath, Rect>> items_;  // in index-path order
    Size contentSize_;
    bool valid_ = false;
};

}  // namespace ui

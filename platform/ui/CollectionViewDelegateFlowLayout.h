#pragma once

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"

namespace ui {

// A collection delegate that sizes a flow layout's items and spaces its sections;
// each answer defaults to the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual Size sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout& layout, const IndexPath&) {
        return layout.itemSize();
    }
    virtual EdgeInsets insetForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout, long) {
        return layout.sectionInset();
    }
    virtual double minimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout, long) {
        return layout.minimumLineSpacing();
    }
    virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout, long) {
        return layout.minimumInteritemSpacing();
    }
};

}  // namespace ui

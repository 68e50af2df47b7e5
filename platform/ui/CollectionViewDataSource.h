#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;
class CollectionViewCell;

// Where a collection gets its items. It asks for the cells of the items in view
// only, and again for items that come into view as it scrolls.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual long numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual long numberOfItemsInSection(CollectionView& collectionView, long section) = 0;
    // Usually a cell from collectionView.dequeueReusableCell(identifier, indexPath).
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                       const IndexPath& indexPath) = 0;
};

}  // namespace ui

#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

class CollectionView;

// What a collection tells its delegate. Every method is optional; the scroll
// callbacks come from ScrollViewDelegate.
class CollectionViewDelegate : public virtual ScrollViewDelegate {
public:
    // A user tap selected the item (also when it was selected already);
    // programmatic selection is not reported.
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    // A user tap on another item deselected this one; reported before didSelect.
    virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
};

}  // namespace ui

#pragma once

#include <memory>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/ViewController.h"

namespace ui {

// A controller whose view is a collection with the given layout, made on first use
// of view() (or of collectionView()), with this controller as its data source and
// delegate. A subclass gives the items; this one has none.
class CollectionViewController : public ViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegateFlowLayout {
public:
    explicit CollectionViewController(std::shared_ptr<CollectionViewFlowLayout> layout);

    // The collection; loads the view.
    std::shared_ptr<CollectionView> collectionView();
    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }

    void loadView() override;

    long numberOfItemsInSection(CollectionView&, long) override { return 0; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath&) override {
        return nullptr;
    }

private:
    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::shared_ptr<CollectionView> collectionView_;
};

}  // namespace ui

/*
 * Makes the collection when the view is loaded and installs the controller as its data source and
 * delegate.
 */
#include "platform/ui/CollectionViewController.h"

#include "platform/ui/Screen.h"

namespace ui {

CollectionViewController::CollectionViewController(std::shared_ptr<CollectionViewFlowLayout> layout)
    : layout_(std::move(layout)) {}

std::shared_ptr<CollectionView> CollectionViewController::collectionView() {
    // Called for its effect: loading the view sets collectionView_.
    view();
    return collectionView_;
}

void CollectionViewController::loadView() {
    collectionView_ = std::make_shared<CollectionView>(Screen::bounds(), layout_);
    // Without a shared_ptr owner there is no self, and both stay unset.
    if (auto self = weak_from_this().lock()) {
        collectionView_->setDataSource(std::dynamic_pointer_cast<CollectionViewDataSource>(self));
        collectionView_->setDelegate(std::dynamic_pointer_cast<CollectionViewDelegate>(self));
    }
    setView(collectionView_);
}

}  // namespace ui

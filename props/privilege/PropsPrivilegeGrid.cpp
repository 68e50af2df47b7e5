/*
 * Builds a collection view for reward items and serves as its data source. make creates the grid
 * and connects it, bind copies the items and reloads, and the view then asks back for the count
 * and for each cell.
 */
#include "props/privilege/PropsPrivilegeGrid.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "props/privilege/VZPrivilegeChildCell.h"

std::shared_ptr<PropsPrivilegeGrid> PropsPrivilegeGrid::make(ui::Rect frame, ui::Size itemSize, bool portrait) {
    std::shared_ptr<PropsPrivilegeGrid> grid(new PropsPrivilegeGrid(frame, itemSize, portrait));
    // Connected here and not in the constructor, because the shared_ptr passed as data source
    // exists only once construction has ended.
    grid->collectionView_->setDataSource(grid);
    return grid;
}

PropsPrivilegeGrid::PropsPrivilegeGrid(ui::Rect frame, ui::Size itemSize, bool portrait) : portrait_(portrait) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setItemSize(itemSize);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    collectionView_ = std::make_shared<ui::CollectionView>(frame, layout);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setBackgroundColor(ui::Color::clear());
    // This identifier must match the one cellForItemAtIndexPath dequeues with.
    collectionView_->registerClass<VZPrivilegeChildCell>(VZPrivilegeChildCell::kReuseIdentifier);
}

void PropsPrivilegeGrid::bind(const std::vector<Items>& items) {
    dataArrM_ = items;
    // The items are replaced before the reload, since the count and the cells are read from
    // dataArrM_.
    collectionView_->reloadData();
}

long PropsPrivilegeGrid::numberOfItemsInSection(ui::CollectionView&, long) {
    return static_cast<long>(dataArrM_.size());
}

std::shared_ptr<ui::CollectionViewCell> PropsPrivilegeGrid::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                  const ui::IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(VZPrivilegeChildCell::kReuseIdentifier, indexPath);
    auto child = std::dynamic_pointer_cast<VZPrivilegeChildCell>(cell);
    // With 4 items, index 4 returns the dequeued cell unbound instead of reading past the end; a
    // cell of another type is returned as it came.
    if (!child || indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArrM_.size())) return cell;
    child->binData(dataArrM_[static_cast<size_t>(indexPath.row)]);
    // portrait_ is fixed for the grid's life, so a reused cell never has to be switched back from
    // this type.
    if (portrait_) child->binType(1);
    return cell;
}

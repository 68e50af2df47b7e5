#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/ui/CollectionViewDelegate.h"

namespace ui {

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
    if (!layout_) {
        base::log("CollectionView: made without a layout; using a default flow layout");
        layout_ = std::make_shared<CollectionViewFlowLayout>();
    }
}

std::shared_ptr<CollectionViewDelegate> CollectionView::delegate() const {
    return std::dynamic_pointer_cast<CollectionViewDelegate>(ScrollView::delegate());
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    markNeedsReload();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::move(delegate)));
    markNeedsReload();
}

void CollectionView::markNeedsReload() {
    reloadPending_ = true;
    setNeedsLayout();
}

void CollectionView::registerClass(CellFactory factory, const std::string& reuseIdentifier) {
    pool_.registerFactory(reuseIdentifier, [factory = std::move(factory)](const Rect& frame) -> std::shared_ptr<ReusableCell> {
        return factory ? factory(frame) : nullptr;
    });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                        const IndexPath& indexPath) {
    const auto frame = layout_->frameForItemAtIndexPath(indexPath);
    auto cell = std::static_pointer_cast<CollectionViewCell>(pool_.dequeue(reuseIdentifier, frame.value_or(Rect())));
    if (!cell) {
        base::logf("CollectionView: no cell class registered for reuse identifier \"%@\"", reuseIdentifier);
        cell = std::make_shared<CollectionViewCell>(frame.value_or(Rect()));
        cell->setUpIfNeeded();
    }
    if (frame) cell->setFrame(*frame);
    return cell;
}

void CollectionView::reloadData() {
    selected_.reset();
    load();
}

void CollectionView::loadIfNeeded() {
    if (!loaded_ || reloadPending_) load();
}

// Loads if needed and lays the items out again if the layout changed since.
void CollectionView::updateIfNeeded() {
    loadIfNeeded();
    if (!layout_->isValid() || laidOutSize_ != bounds().size) layOutItems();
}

void CollectionView::load() {
    if (layingOut_) {  // the data source reloads from inside cellForItemAtIndexPath
        markNeedsReload();
        return;
    }
    auto keep = weak_from_this().lock();
    loaded_ = true;
    reloadPending_ = false;
    pool_.recycleAll();
    itemCounts_.clear();
    if (auto source = dataSource()) {
        const long sections = std::max(0L, source->numberOfSectionsInCollectionView(*this));
        for (long s = 0; s < sections; ++s) itemCounts_.push_back(std::max(0L, source->numberOfItemsInSection(*this, s)));
    }
    if (selected_ && !exists(*selected_)) selected_.reset();
    layout_->invalidateLayout();
    layOutItems();
}

bool CollectionView::exists(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < long(itemCounts_.size()) && indexPath.row >= 0 &&
           indexPath.row < itemCounts_[size_t(indexPath.section)];
}

// Prepares the layout when it is stale, sets the content size and shows the cells
// of the items that meet the bounds.
void CollectionView::layOutItems() {
    if (!loaded_) return;
    if (layingOut_) {
        setNeedsLayout();
        return;
    }
    auto keep = weak_from_this().lock();
    if (!layout_->isValid() || laidOutSize_ != bounds().size) {
        layout_->prepareLayout(*this);
        laidOutSize_ = bounds().size;
    }
    setContentSize(layout_->collectionViewContentSize());
    const auto wanted = layout_->itemsInRect(bounds());
    layingOut_ = true;
    pool_.tile(*this, wanted, [this](const IndexPath& indexPath) { return makeCell(indexPath); });
    layingOut_ = false;
}

std::shared_ptr<ReusableCell> CollectionView::makeCell(const IndexPath& indexPath) {
    auto source = dataSource();
    std::shared_ptr<CollectionViewCell> cell = source ? source->cellForItemAtIndexPath(*this, indexPath) : nullptr;
    if (!cell) {
        base::logf("CollectionView: the data source gave no cell for item %ld of section %ld", indexPath.row,
                   indexPath.section);
        cell = std::make_shared<CollectionViewCell>();
    }
    cell->setUpIfNeeded();
    std::weak_ptr<View> weak = weak_from_this();
    cell->setTapHandler([weak](ReusableCell& tapped) {
        if (auto self = weak.lock()) static_cast<CollectionView&>(*self).userTapped(tapped);
    });
    cell->setSelected(selected_ == indexPath);
    return cell;
}

void CollectionView::layoutSubviews() {
    if (!loaded_ || reloadPending_) load();
    else layOutItems();
}

void CollectionView::visibleRectDidChange() { layOutItems(); }

long CollectionView::numberOfSections() {
    loadIfNeeded();
    return long(itemCounts_.size());
}

long CollectionView::numberOfItemsInSection(long section) {
    loadIfNeeded();
    return section >= 0 && section < long(itemCounts_.size()) ? itemCounts_[size_t(section)] : 0;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    updateIfNeeded();
    return std::static_pointer_cast<CollectionViewCell>(pool_.visibleCell(indexPath));
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    updateIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [indexPath, cell] : pool_.visibleCells()) {
        cells.push_back(std::static_pointer_cast<CollectionViewCell>(cell));
    }
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    updateIfNeeded();
    std::vector<IndexPath> out;
    for (const auto& [indexPath, cell] : pool_.visibleCells()) out.push_back(indexPath);
    return out;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    return pool_.indexPathOf(cell);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

// Moves the single selection, updating the cells in view.
void CollectionView::setSelection(std::optional<IndexPath> indexPath) {
    auto shown = [this](const IndexPath& at) { return std::static_pointer_cast<CollectionViewCell>(pool_.visibleCell(at)); };
    if (selected_ && selected_ != indexPath) {
        if (auto cell = shown(*selected_)) cell->setSelected(false);
    }
    selected_ = indexPath;
    if (selected_) {
        if (auto cell = shown(*selected_); cell && !cell->isSelected()) cell->setSelected(true);
    }
}

void CollectionView::selectItemAtIndexPath(const IndexPath& indexPath, bool animated, unsigned scrollPosition) {
    updateIfNeeded();
    if (!exists(indexPath)) {
        base::logf("CollectionView: cannot select item %ld of section %ld: no such item", indexPath.row,
                   indexPath.section);
        return;
    }
    setSelection(indexPath);
    if (scrollPosition != kScrollPositionNone) scrollToItemAtIndexPath(indexPath, scrollPosition, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool) {
    if (selected_ == indexPath) setSelection(std::nullopt);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned scrollPosition, bool animated) {
    updateIfNeeded();
    const auto item = layout_->frameForItemAtIndexPath(indexPath);
    if (!item) return;
    const Rect b = bounds();
    const EdgeInsets insets = contentInset();
    Point offset = b.origin;
    if (scrollPosition & kScrollPositionLeft) offset.x = item->minX() - insets.left;
    else if (scrollPosition & kScrollPositionCenteredHorizontally) offset.x = item->midX() - b.width() / 2;
    else if (scrollPosition & kScrollPositionRight) offset.x = item->maxX() - b.width() + insets.right;
    if (scrollPosition & kScrollPositionTop) offset.y = item->minY() - insets.top;
    else if (scrollPosition & kScrollPositionCenteredVertically) offset.y = item->midY() - b.height() / 2;
    else if (scrollPosition & kScrollPositionBottom) offset.y = item->maxY() - b.height() + insets.bottom;
    setContentOffset(clampedContentOffset(offset), animated);
}

void CollectionView::userTapped(ReusableCell& cell) {
    auto keep = weak_from_this().lock();
    const auto indexPath = pool_.indexPathOf(&cell);
    if (!indexPath) return;
    if (selected_ && selected_ != indexPath) {
        const IndexPath previous = *selected_;
        setSelection(std::nullopt);
        if (auto d = delegate()) d->didDeselectItemAtIndexPath(*this, previous);
    }
    if (!exists(*indexPath)) return;  // the delegate reloaded without this item
    setSelection(indexPath);
    if (auto d = delegate()) d->didSelectItemAtIndexPath(*this, *indexPath);
}

}  // namespace ui

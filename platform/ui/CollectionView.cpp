/*
 * Fills in ListView's hooks for a grid: counts and cells come from the data source, frames from
 * the flow layout, and selection changes made by taps go to the delegate. Loaded counts make the
 * layout stale; placeContent then prepares it and returns the index paths and frames that meet the
 * visible rect. Frames are current only while the layout is valid and laidOutSize_ equals the
 * bounds size, so the two are tested together. Cell queries, selecting and scrolling call
 * updateIfNeeded first, so that they work on current counts and frames.
 */
#include "platform/ui/CollectionView.h"

#include "platform/base/Log.h"
#include "platform/ui/CollectionViewDelegate.h"

namespace ui {

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ListView(frame), layout_(std::move(layout)) {
    if (!layout_) {
        base::log("CollectionView: made without a layout; using a default flow layout");
        layout_ = std::make_shared<CollectionViewFlowLayout>();
    }
}

// The cast must be dynamic because ScrollViewDelegate is a virtual base. The result is null when
// the delegate is gone or is not a CollectionViewDelegate.
std::shared_ptr<CollectionViewDelegate> CollectionView::delegate() const {
    return std::dynamic_pointer_cast<CollectionViewDelegate>(ScrollView::delegate());
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    markNeedsReload();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::move(delegate)));
    // The delegate may also size the items and space the sections, so frames computed with the
    // former one no longer hold.
    markNeedsReload();
}

void CollectionView::registerClass(CellFactory factory, const std::string& reuseIdentifier) {
    // Adapts the factory to the pool's more general cell type. Calling an empty std::function
    // would throw, so an empty factory yields no cell instead.
    pool().registerFactory(reuseIdentifier, [factory = std::move(factory)](const Rect& frame) -> std::shared_ptr<ReusableCell> {
        return factory ? factory(frame) : nullptr;
    });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                        const IndexPath& indexPath) {
    // Reads the layout as it stands, without updateIfNeeded. An index path without a frame gives
    // the factory a default Rect.
    const auto frame = layout_->frameForItemAtIndexPath(indexPath);
    auto cell = std::static_pointer_cast<CollectionViewCell>(pool().dequeue(reuseIdentifier, frame.value_or(Rect())));
    if (!cell) {
        base::logf("CollectionView: no cell class registered for reuse identifier \"%@\"", reuseIdentifier);
        cell = std::make_shared<CollectionViewCell>(frame.value_or(Rect()));
        cell->setUpIfNeeded();
    }
    // A reused cell may still have the frame of its former item. With no frame known, the cell
    // keeps the one it has.
    if (frame) cell->setFrame(*frame);
    return cell;
}

// Loads if needed and lays the items out again if the layout changed since.
void CollectionView::updateIfNeeded() {
    // Loading comes first because it can invalidate the layout through countsDidLoad, which the
    // next test has to see.
    loadIfNeeded();
    if (!layout_->isValid() || laidOutSize_ != bounds().size) layOutCells();
}

long CollectionView::numberOfSectionsInDataSource() {
    auto source = dataSource();
    // A data source that is unset or already destroyed counts as no sections.
    return source ? source->numberOfSectionsInCollectionView(*this) : 0;
}

long CollectionView::numberOfItemsInDataSource(long section) {
    auto source = dataSource();
    return source ? source->numberOfItemsInSection(*this, section) : 0;
}

// The stored frames belong to the old counts; marking them stale makes the next placeContent
// prepare the layout again.
void CollectionView::countsDidLoad() { layout_->invalidateLayout(); }

// Prepares the layout when it is stale, sets the content size and gives the items
// that meet the part of the bounds that can be seen.
std::vector<std::pair<IndexPath, Rect>> CollectionView::placeContent() {
    // The size test is needed because a resize leaves the layout valid: going from 320 to 480 wide
    // would otherwise keep the rows broken for 320. Scrolling moves only the bounds' origin, so it
    // does not prepare the layout again.
    if (!layout_->isValid() || laidOutSize_ != bounds().size) {
        layout_->prepareLayout(*this);
        laidOutSize_ = bounds().size;
    }
    setContentSize(layout_->collectionViewContentSize());
    const auto seen = visibleContentRect();
    return seen ? layout_->itemsInRect(*seen) : std::vector<std::pair<IndexPath, Rect>>{};
}

std::shared_ptr<ReusableCell> CollectionView::cellFromDataSource(const IndexPath& indexPath) {
    auto source = dataSource();
    std::shared_ptr<CollectionViewCell> cell = source ? source->cellForItemAtIndexPath(*this, indexPath) : nullptr;
    // The caller gets a cell even when the data source is gone or returns null.
    if (!cell) {
        base::logf("CollectionView: the data source gave no cell for item %ld of section %ld", indexPath.row,
                   indexPath.section);
        cell = std::make_shared<CollectionViewCell>();
    }
    return cell;
}

// The animated flag is ignored. setSelected is virtual, so a subclass's own selected look is
// applied here.
void CollectionView::setCellSelected(ReusableCell& cell, bool selected, bool) {
    static_cast<CollectionViewCell&>(cell).setSelected(selected);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    updateIfNeeded();
    return std::static_pointer_cast<CollectionViewCell>(pool().visibleCell(indexPath));
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    updateIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [indexPath, cell] : pool().visibleCells()) {
        cells.push_back(std::static_pointer_cast<CollectionViewCell>(cell));
    }
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    updateIfNeeded();
    std::vector<IndexPath> out;
    for (const auto& [indexPath, cell] : pool().visibleCells()) out.push_back(indexPath);
    return out;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    return pool().indexPathOf(cell);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selection() ? std::vector<IndexPath>{*selection()} : std::vector<IndexPath>{};
}

void CollectionView::selectItemAtIndexPath(const IndexPath& indexPath, bool animated, unsigned scrollPosition) {
    updateIfNeeded();
    if (!exists(indexPath)) {
        base::logf("CollectionView: cannot select item %ld of section %ld: no such item", indexPath.row,
                   indexPath.section);
        return;
    }
    setSelection(indexPath, animated);
    // None skips the call altogether, as scrollToItemAtIndexPath would still set a clamped offset.
    if (scrollPosition != kScrollPositionNone) scrollToItemAtIndexPath(indexPath, scrollPosition, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool animated) {
    // An empty selection equals no index path, so deselecting an item that is not selected does
    // nothing.
    if (selection() == indexPath) setSelection(std::nullopt, animated);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned scrollPosition, bool animated) {
    updateIfNeeded();
    const auto item = layout_->frameForItemAtIndexPath(indexPath);
    if (!item) return;
    const Rect b = bounds();
    const EdgeInsets insets = contentInset();
    // Starting from the current offset leaves an axis without a position flag where it is, apart
    // from the clamping.
    Point offset = b.origin;
    if (scrollPosition & kScrollPositionLeft) offset.x = item->minX() - insets.left;
    else if (scrollPosition & kScrollPositionCenteredHorizontally) offset.x = item->midX() - b.width() / 2;
    else if (scrollPosition & kScrollPositionRight) offset.x = item->maxX() - b.width() + insets.right;
    // With a height of 480 and an item from 600 to 700, top gives 600 less the top inset, centred
    // gives 650 - 240 = 410, and bottom gives 220 plus the bottom inset. If several flags of one
    // axis are set, the first tested wins.
    if (scrollPosition & kScrollPositionTop) offset.y = item->minY() - insets.top;
    else if (scrollPosition & kScrollPositionCenteredVertically) offset.y = item->midY() - b.height() / 2;
    else if (scrollPosition & kScrollPositionBottom) offset.y = item->maxY() - b.height() + insets.bottom;
    setContentOffset(clampedContentOffset(offset), animated);
}

void CollectionView::didDeselect(const IndexPath& indexPath) {
    // The local pointer keeps the delegate alive until the call returns.
    if (auto d = delegate()) d->didDeselectItemAtIndexPath(*this, indexPath);
}

void CollectionView::didSelect(const IndexPath& indexPath) {
    if (auto d = delegate()) d->didSelectItemAtIndexPath(*this, indexPath);
}

}  // namespace ui

/*
 * Turns the data source's counts into cells for the items in view. load() reads the counts, then
 * layOutCells() has placeContent() choose items and frames and the pool tile them, with makeCell()
 * supplying cells. Layout passes reload first when a load is due, while visible-rect and superview
 * changes only lay out again. layingOut_ is set during tiling, so a reload or layout requested
 * from a cell callback is put off to a later layout pass instead of re-entering the pool.
 */
#include "platform/ui/ListView.h"

#include <algorithm>

namespace ui {

ListView::ListView(Rect frame) : ScrollView(frame) { followScrollingAncestors(); }

void ListView::reloadData() {
    selected_.reset();
    load();
}

long ListView::numberOfSections() {
    loadIfNeeded();
    return long(counts_.size());
}

long ListView::numberOfItems(long section) {
    loadIfNeeded();
    return section >= 0 && section < long(counts_.size()) ? counts_[size_t(section)] : 0;
}

bool ListView::exists(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < long(counts_.size()) && indexPath.row >= 0 &&
           indexPath.row < counts_[size_t(indexPath.section)];
}

void ListView::markNeedsReload() {
    reloadPending_ = true;
    setNeedsLayout();
}

void ListView::loadIfNeeded() {
    if (needsLoad()) load();
}

void ListView::load() {
    if (layingOut_) {  // the data source reloads from inside its cell callback
        markNeedsReload();
        return;
    }
    // Holds the list through the callbacks below, which may drop the last other reference to it.
    auto keep = weak_from_this().lock();
    // Both flags are settled before the data source is called, so a count query it makes on the
    // list does not start a second load.
    loaded_ = true;
    reloadPending_ = false;
    pool_.recycleAll();
    counts_.clear();
    const long sections = std::max(0L, numberOfSectionsInDataSource());
    for (long s = 0; s < sections; ++s) counts_.push_back(std::max(0L, numberOfItemsInDataSource(s)));
    countsDidLoad();
    // A selected row 5 in a section that now has 3 items is dropped here, without a didDeselect.
    if (selected_ && !exists(*selected_)) selected_.reset();
    layOutCells();
}

bool ListView::countsChanged() {
    if (std::max(0L, numberOfSectionsInDataSource()) != long(counts_.size())) return true;
    for (size_t s = 0; s < counts_.size(); ++s) {
        // Clamped as in load(), so a data source that keeps answering -1 matches the stored 0.
        if (std::max(0L, numberOfItemsInDataSource(long(s))) != counts_[s]) return true;
    }
    return false;
}

void ListView::layOutCells() {
    // Before the first load there are no counts to place; visible-rect changes that come this
    // early do nothing.
    if (!loaded_) return;
    if (layingOut_) {
        setNeedsLayout();
        return;
    }
    auto keep = weak_from_this().lock();
    const auto wanted = placeContent();
    layingOut_ = true;
    pool_.tile(*this, wanted, [this](const IndexPath& indexPath) { return makeCell(indexPath); });
    layingOut_ = false;
    // The lists in the cells see their content through this one.
    visibleRectsBelowDidChange();
}

std::shared_ptr<ReusableCell> ListView::makeCell(const IndexPath& indexPath) {
    std::shared_ptr<ReusableCell> cell = cellFromDataSource(indexPath);
    cell->setUpIfNeeded();
    // Weak, since a strong reference in the handler would let the list's own cells keep it alive.
    std::weak_ptr<View> weak = weak_from_this();
    cell->setTapHandler([weak](ReusableCell& tapped) {
        if (auto self = weak.lock()) static_cast<ListView&>(*self).userTapped(tapped);
    });
    willShowCell(*cell);
    // Sets the state either way, so a reused cell does not keep the selected look of its earlier
    // item.
    setCellSelected(*cell, selected_ == indexPath, false);
    return cell;
}

void ListView::layoutSubviews() {
    if (needsLoad()) load();
    else layOutCells();
}

void ListView::visibleRectDidChange() { layOutCells(); }

void ListView::didMoveToSuperview() {
    // Another superview shows another part of the list; one taken out keeps its cells.
    if (superviewPointer()) layOutCells();
}

void ListView::setSelection(std::optional<IndexPath> indexPath, bool animated) {
    if (selected_ && selected_ != indexPath) {
        // An item out of view has no cell to update; makeCell() applies the selection when it
        // comes into view.
        if (auto cell = pool_.visibleCell(*selected_)) setCellSelected(*cell, false, animated);
    }
    selected_ = indexPath;
    if (selected_) {
        auto cell = pool_.visibleCell(*selected_);
        if (cell && !cell->isSelected()) setCellSelected(*cell, true, animated);
    }
}

// With row 2 selected, a tap on row 5 clears the selection, reports didDeselect(2), then selects 5
// and reports didSelect(5). A second tap on row 5 skips the deselection. The index path is copied
// first because the delegate may reload in between.
void ListView::userTapped(ReusableCell& cell) {
    auto keep = weak_from_this().lock();
    const auto indexPath = pool_.indexPathOf(&cell);
    if (!indexPath) return;
    if (selected_ && selected_ != indexPath) {
        const IndexPath previous = *selected_;
        setSelection(std::nullopt, false);
        didDeselect(previous);
    }
    if (!exists(*indexPath)) return;  // the delegate reloaded without this item
    setSelection(indexPath, false);
    didSelect(*indexPath);
}

}  // namespace ui

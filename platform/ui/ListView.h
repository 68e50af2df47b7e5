#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"

namespace ui {

// What the table and the collection share: a scroll view of items in sections in
// which only the items in view have cells, taken from the data source as they come
// into view and handed back to the reuse pool as they leave it.
//
// In view means the part of the bounds that can be seen: cut by every scroll view
// above the list that clips its content, and by the window. A list framed as tall
// as all its items inside a scrolling page therefore makes cells only for the items
// the page shows; it follows its scrolling ancestors (ScrollView), so the cells
// follow when one of them scrolls, moves, changes size or is given another content
// size, and when the list itself moves or changes size. A view between them that
// is no scroll view and moves the list without any of these goes unnoticed until
// the list lays out again (a layout pass of its own, a reload, a scroll).
//
// The list keeps the item counts per section, read from the data source on the
// first layout pass or query (a list's queries call loadIfNeeded()) and again on the
// first of those after markNeedsReload(); reloadData() reloads at once, before it
// returns, and clears the selection. A reload asked for while the list is asking
// its data source for cells waits for the next layout pass. Scrolling and resizing
// lay out the cells in view at once.
//
// Selection is single: a tap on a cell (a touch that lifts on it, not a drag)
// deselects the previous item and selects the tapped one, telling didDeselect and
// didSelect (also when it was selected already).
class ListView : public ScrollView {
public:
    void reloadData();
    long numberOfSections();

    void layoutSubviews() override;

protected:
    explicit ListView(Rect frame);

    // The data source's counts; 0 without a data source. Negative counts read as 0.
    virtual long numberOfSectionsInDataSource() = 0;
    virtual long numberOfItemsInDataSource(long section) = 0;
    // Runs when load() has read the counts, before the cells are laid out.
    virtual void countsDidLoad() = 0;
    // Sets the content size (placing any views of the list's own) and gives the items
    // that meet visibleContentRect(), in order, with their frames in content
    // coordinates.
    virtual std::vector<std::pair<IndexPath, Rect>> placeContent() = 0;
    // The data source's cell for an item; a plain cell (after a log line) when it
    // gives none. Never nullptr.
    virtual std::shared_ptr<ReusableCell> cellFromDataSource(const IndexPath& indexPath) = 0;
    // Dresses a cell about to be shown, once it is set up.
    virtual void willShowCell(ReusableCell&) {}
    virtual void setCellSelected(ReusableCell& cell, bool selected, bool animated) = 0;
    // Tell the delegate about a tap.
    virtual void didDeselect(const IndexPath& indexPath) = 0;
    virtual void didSelect(const IndexPath& indexPath) = 0;

    void visibleRectDidChange() override;
    void didMoveToSuperview() override;

    // The data (and anything the delegate gives) is read again on the next layout
    // pass or query.
    void markNeedsReload();
    bool needsLoad() const { return !loaded_ || reloadPending_; }
    void loadIfNeeded();
    void load();
    // Sets the content and shows the cells of the items that meet the bounds.
    void layOutCells();
    // Whether the data source's counts differ from the loaded ones.
    bool countsChanged();
    // While the list asks its data source for cells.
    bool isLayingOut() const { return layingOut_; }

    const std::vector<long>& counts() const { return counts_; }
    // The loaded count of a section; 0 for a section that does not exist.
    long numberOfItems(long section);
    bool exists(const IndexPath& indexPath) const;

    ReusePool& pool() { return pool_; }
    const ReusePool& pool() const { return pool_; }

    const std::optional<IndexPath>& selection() const { return selected_; }
    // Moves the single selection, updating the cells in view.
    void setSelection(std::optional<IndexPath> indexPath, bool animated);

private:
    std::shared_ptr<ReusableCell> makeCell(const IndexPath& indexPath);
    void userTapped(ReusableCell& cell);

    ReusePool pool_;
    std::vector<long> counts_;
    std::optional<IndexPath> selected_;
    bool loaded_ = false;
    bool reloadPending_ = false;
    bool layingOut_ = false;
};

}  // namespace ui

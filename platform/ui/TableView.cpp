/*
 * Turns the data source's counts and the row heights into a flat list of rows stacked by offset,
 * and gives the list layout the rows that meet the visible area. countsDidLoad fills rows_, and
 * placeContent searches it without measuring again. rows_ runs parallel to counts() and rowIndex
 * maps an index path into it, so both must come from the same load. The rect and cell queries,
 * selecting a row and scrolling to one therefore call loadIfNeeded first. Cells live in pool(),
 * which a data source reaches through dequeueReusableCell.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {

TableView::TableView(Rect frame, Style style) : ListView(frame), style_(style) {
    setBackgroundColor(Color::white());
}

std::shared_ptr<TableViewDelegate> TableView::delegate() const {
    // The base class holds the delegate as a ScrollViewDelegate; one that is not also a
    // TableViewDelegate comes back as null here.
    return std::dynamic_pointer_cast<TableViewDelegate>(ScrollView::delegate());
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    markNeedsReload();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::move(delegate)));
    // Row heights can come from the delegate, so those measured with the previous one no longer
    // hold.
    markNeedsReload();
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    updateSeparators();
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    updateSeparators();
}

void TableView::setSeparatorInset(EdgeInsets insets) {
    separatorInset_ = insets;
    updateSeparators();
}

void TableView::updateSeparators() {
    // Reaches just the cells in view, through the same hook that sets up a cell's separator when
    // it is shown.
    for (const auto& [indexPath, cell] : pool().visibleCells()) willShowCell(*cell);
}

void TableView::willShowCell(ReusableCell& cell) {
    static_cast<TableViewCell&>(cell).showSeparator(separatorStyle_ == SeparatorStyle::SingleLine, separatorColor_,
                                                    separatorInset_);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (header_) header_->removeFromSuperview();
    header_ = std::move(view);
    if (header_) addSubview(header_);
    // Row tops are stored relative to the header's bottom edge, so a new header needs a new layout
    // but no new measuring.
    layOutCells();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (footer_) footer_->removeFromSuperview();
    footer_ = std::move(view);
    if (footer_) addSubview(footer_);
    layOutCells();
}

void TableView::registerClass(CellFactory factory, const std::string& reuseIdentifier) {
    pool().registerFactory(reuseIdentifier,
                           [factory = std::move(factory), reuseIdentifier](const Rect&) -> std::shared_ptr<ReusableCell> {
                               // Adapts the pool's factory, which is given a frame, to the
                               // table's, which is given a style and an identifier. An empty
                               // factory yields null here instead of throwing
                               // std::bad_function_call.
                               return factory ? factory(TableViewCell::Style::Default, reuseIdentifier) : nullptr;
                           });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                              const IndexPath& indexPath) {
    const auto index = rowIndex(indexPath);
    // A path outside the loaded counts has no row rect, so the default size stands in, and the
    // cell's frame is not set again below.
    const Rect frame = index ? rowRect(*index) : Rect({0, 0}, TableViewCell::kDefaultSize);
    auto cell = std::static_pointer_cast<TableViewCell>(pool().dequeue(reuseIdentifier, frame));
    if (!cell) {
        base::logf("TableView: no cell class registered for reuse identifier \"%@\"", reuseIdentifier);
        cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseIdentifier);
        cell->setUpIfNeeded();
    }
    if (index) cell->setFrame(frame);
    return cell;
}

long TableView::numberOfSectionsInDataSource() {
    auto source = dataSource();
    return source ? source->numberOfSectionsInTableView(*this) : 0;
}

long TableView::numberOfItemsInDataSource(long section) {
    auto source = dataSource();
    return source ? source->numberOfRowsInSection(*this, section) : 0;
}

// Measures the rows of the loaded counts.
void TableView::countsDidLoad() {
    // The order, by section and then by row, must match the sum in rowIndex. Tops stay 0 until
    // stackRows runs with all heights known.
    rows_.clear();
    for (long s = 0; s < long(counts().size()); ++s) {
        for (long r = 0; r < counts()[size_t(s)]; ++r) {
            const IndexPath indexPath{s, r};
            rows_.push_back({indexPath, 0, heightForRow(indexPath)});
        }
    }
    stackRows();
}

double TableView::heightForRow(const IndexPath& indexPath) {
    const auto d = delegate();
    const double height = d ? d->heightForRowAtIndexPath(*this, indexPath) : rowHeight_;
    // NaN, infinite, zero and negative heights all become 0, so the tops never decrease, as the
    // search in placeContent needs. Such a row keeps its place in rows_ but gets no cell.
    return std::isfinite(height) && height > 0 ? height : 0;
}

void TableView::stackRows() {
    double top = 0;
    for (auto& row : rows_) {
        row.top = top;
        top += row.height;
    }
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    // During a layout pass the work is put off, so that rows_ and the pool do not change under it.
    if (isLayingOut()) return markNeedsReload();
    // With changed counts the given paths may no longer match rows_, so patching single rows would
    // mix old and new data.
    if (needsLoad() || countsChanged()) return load();
    for (const auto& indexPath : indexPaths) {
        const auto index = rowIndex(indexPath);
        if (!index) continue;
        rows_[*index].height = heightForRow(indexPath);
        pool().recycle(indexPath);
        if (selection() == indexPath) setSelection(std::nullopt, false);
    }
    // Done once after the loop, because a changed height moves every row below it.
    stackRows();
    layOutCells();
}

std::optional<size_t> TableView::rowIndex(const IndexPath& indexPath) const {
    if (!exists(indexPath)) return std::nullopt;
    // Adds up the sections before this one: with counts 3, 5 and 2, row 2 of section 1 is at 3 + 2
    // = 5. The exists() check keeps the sum within counts().
    size_t index = 0;
    for (long s = 0; s < indexPath.section; ++s) index += size_t(counts()[size_t(s)]);
    return index + size_t(indexPath.row);
}

double TableView::headerHeight() const { return header_ ? header_->frame().height() : 0; }

Rect TableView::rowRect(size_t index) const {
    return {0, headerHeight() + rows_[index].top, bounds().width(), rows_[index].height};
}

// Places the header and footer, sets the content size and gives the rows that meet
// the part of the bounds that can be seen.
std::vector<std::pair<IndexPath, Rect>> TableView::placeContent() {
    const double width = bounds().width();
    const double header = headerHeight();
    const double rowsHeight = rows_.empty() ? 0 : rows_.back().top + rows_.back().height;
    const double footer = footer_ ? footer_->frame().height() : 0;
    if (header_) header_->setFrame({0, 0, width, header});
    if (footer_) footer_->setFrame({0, header + rowsHeight, width, footer});
    setContentSize({width, header + rowsHeight + footer});

    std::vector<std::pair<IndexPath, Rect>> wanted;
    const auto seen = visibleContentRect();
    if (!seen) return wanted;
    // Moves the visible span into row coordinates. With a header 50 high, rows of 44 and 100 to
    // 300 in view, the span is 50 to 250: row 0 ends at 44 and is passed over, row 1 is the first
    // wanted, and row 5 at 220 is the last, since row 6 starts at 264.
    const double top = seen->minY() - header, bottom = seen->maxY() - header;
    auto it = std::partition_point(rows_.begin(), rows_.end(), [&](const Row& r) { return r.top + r.height <= top; });
    for (; it != rows_.end() && it->top < bottom; ++it) {
        if (it->height > 0) wanted.emplace_back(it->indexPath, Rect(0, header + it->top, width, it->height));
    }
    return wanted;
}

std::shared_ptr<ReusableCell> TableView::cellFromDataSource(const IndexPath& indexPath) {
    auto source = dataSource();
    std::shared_ptr<TableViewCell> cell = source ? source->cellForRowAtIndexPath(*this, indexPath) : nullptr;
    if (!cell) {
        base::logf("TableView: the data source gave no cell for row %ld of section %ld", indexPath.row,
                   indexPath.section);
        cell = std::make_shared<TableViewCell>();
    }
    return cell;
}

void TableView::setCellSelected(ReusableCell& cell, bool selected, bool animated) {
    static_cast<TableViewCell&>(cell).setSelected(selected, animated);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    loadIfNeeded();
    const auto index = rowIndex(indexPath);
    return index ? rowRect(*index) : Rect();
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    loadIfNeeded();
    return std::static_pointer_cast<TableViewCell>(pool().visibleCell(indexPath));
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    loadIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [indexPath, cell] : pool().visibleCells()) cells.push_back(std::static_pointer_cast<TableViewCell>(cell));
    return cells;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const { return pool().indexPathOf(cell); }

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition scrollPosition) {
    loadIfNeeded();
    if (!rowIndex(indexPath)) {
        base::logf("TableView: cannot select row %ld of section %ld: no such row", indexPath.row, indexPath.section);
        return;
    }
    setSelection(indexPath, animated);
    if (scrollPosition != ScrollPosition::None) scrollToRowAtIndexPath(indexPath, scrollPosition, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    // A path other than the selected one is ignored, so a late call cannot clear a newer
    // selection.
    if (selection() == indexPath) setSelection(std::nullopt, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition scrollPosition, bool animated) {
    loadIfNeeded();
    const auto index = rowIndex(indexPath);
    if (!index) return;
    const Rect row = rowRect(*index);
    const Rect b = bounds();
    const EdgeInsets insets = contentInset();
    // Starts from the current offset, which None keeps when the row is already wholly in view.
    double y = b.y();
    switch (scrollPosition) {
        case ScrollPosition::Top: y = row.minY() - insets.top; break;
        case ScrollPosition::Middle: y = row.midY() - b.height() / 2; break;
        case ScrollPosition::Bottom: y = row.maxY() - b.height() + insets.bottom; break;
        case ScrollPosition::None:  // the least movement that shows the whole row
            // With bounds from 100 to 400 and no insets, a row from 440 to 484 gives 484 - 300 =
            // 184, which puts its lower edge at the bottom of the view. A row from 88 to 132 gives
            // 88.
            if (row.minY() < b.minY() + insets.top) y = row.minY() - insets.top;
            else if (row.maxY() > b.maxY() - insets.bottom) y = row.maxY() - b.height() + insets.bottom;
            break;
    }
    // Clamping matters near the ends: Middle for a first row 44 high, without a header in a table
    // 300 high, asks for 22 - 150 = -128, before the content starts.
    setContentOffset(clampedContentOffset({b.x(), y}), animated);
}

void TableView::didDeselect(const IndexPath& indexPath) {
    if (auto d = delegate()) d->didDeselectRowAtIndexPath(*this, indexPath);
}

void TableView::didSelect(const IndexPath& indexPath) {
    if (auto d = delegate()) d->didSelectRowAtIndexPath(*this, indexPath);
}

}  // namespace ui

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

namespace ui {

class TableViewDelegate;

// A vertical list of rows in sections, laid out one under the other (plain style:
// no section headers), between an optional header view and footer view. Only the
// rows in view have cells: the table asks its data source for a row's cell as the
// row comes into view and sends cells that leave the view back to the reuse pool of
// their identifier, from which dequeueReusableCell hands them out again.
//
// Loading is deterministic (ListView's rule): the table reads its data source on
// its first layout pass or first query (row counts, cells, rects, selection,
// scrolling), whichever comes first, and again on the first of those after the data
// source or delegate changes; reloadData() reloads at once, before it returns.
// Scrolling and resizing lay out the rows in view at once too.
//
// Selection is single: selectRowAtIndexPath and deselectRowAtIndexPath change it
// without telling the delegate; a tap on a row (a touch that lifts on its cell, not
// a drag) deselects the previous row (didDeselectRowAtIndexPath) and selects the
// tapped one (didSelectRowAtIndexPath, also when it was selected already).
// reloadData() clears the selection, as reloading a row clears that row's.
class TableView : public ListView {
public:
    enum class Style { Plain };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    // Rows reload without animation whatever is asked.
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
    // Makes a new cell for a reuse identifier.
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(TableViewCell::Style, const std::string&)>;

    static constexpr double kDefaultRowHeight = 44;

    explicit TableView(Rect frame = {}, Style style = Style::Plain);

    Style style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // The height of every row whose delegate does not give one; read when the
    // table loads.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    // Kept for the layers that set it: heights here are always exact.
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets insets);
    // Placed above the first row (header) and below the last (footer) at the
    // table's width, keeping their own heights.
    const std::shared_ptr<View>& tableHeaderView() const { return header_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return footer_; }
    void setTableFooterView(std::shared_ptr<View> view);

    void registerClass(CellFactory factory, const std::string& reuseIdentifier);
    template <typename Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass([](TableViewCell::Style style, const std::string& id) { return std::make_shared<Cell>(style, id); },
                      reuseIdentifier);
    }
    // An idle cell of reuseIdentifier (after its prepareForReuse) or a new one from
    // the registered factory, sized to the row. An identifier nobody registered is
    // a programming error: it is logged and a plain cell comes back.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath);

    // Asks again for the heights and cells of these rows (all rows when the
    // number of rows changed).
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation = RowAnimation::None);

    long numberOfRowsInSection(long section) { return numberOfItems(section); }
    // In the table's content coordinates; empty for a row that does not exist.
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    // The cell of a row in view, else nullptr.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    // The cells in view, top to bottom.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return selection(); }
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition scrollPosition);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    // Brings the row to the position, within the content and its insets.
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition scrollPosition, bool animated);

protected:
    long numberOfSectionsInDataSource() override;
    long numberOfItemsInDataSource(long section) override;
    void countsDidLoad() override;
    std::vector<std::pair<IndexPath, Rect>> placeContent() override;
    std::shared_ptr<ReusableCell> cellFromDataSource(const IndexPath& indexPath) override;
    void willShowCell(ReusableCell& cell) override;
    void setCellSelected(ReusableCell& cell, bool selected, bool animated) override;
    void didDeselect(const IndexPath& indexPath) override;
    void didSelect(const IndexPath& indexPath) override;

private:
    struct Row {
        IndexPath indexPath;
        double top = 0;  // below the header view
        double height = 0;
    };

    std::optional<size_t> rowIndex(const IndexPath& indexPath) const;
    double headerHeight() const;
    Rect rowRect(size_t index) const;
    double heightForRow(const IndexPath& indexPath);
    void stackRows();
    void updateSeparators();

    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::vector<Row> rows_;
    std::shared_ptr<View> header_;
    std::shared_ptr<View> footer_;
    double rowHeight_ = kDefaultRowHeight;
    double estimatedRowHeight_ = 0;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
};

}  // namespace ui

/*
 * Checks which rows of a table view have cells, where those cells lie and how they are reused,
 * selected and reloaded. The fixture's data source hands out counting cells from two reuse pools,
 * and the numbers of cells created and requested show whether the table does more work than its
 * visible part needs. Queries such as visibleCells bring the table up to date first, so most tests
 * change something and ask at once. Later tests place the table in scrolling pages, in a window
 * and in another table's cell, where what surrounds it decides which rows show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::IndexPath;
using ui::Rect;
using ui::TableView;
using ui::TableViewCell;

namespace {

// A row cell that counts its reuse and selection calls and shows a coloured block.
class RowCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;

    // Leaves row and block untouched: the data source sets row again each time it dequeues a cell.
    void prepareForReuse() override { ++reuses; }
    void setSelected(bool selected, bool animated) override {
        // The base class keeps the state that isSelected reports, so it has to run as well.
        TableViewCell::setSelected(selected, animated);
        selections.push_back(selected);
    }

    // Stays -1 until the data source has given the cell a row.
    long row = -1;
    int reuses = 0;
    int setups = 0;
    std::vector<bool> selections;
    std::shared_ptr<ui::View> block;

protected:
    // Runs once for a cell object, not once for each row it shows; setups is expected to stay at 1
    // however often the cell is reused.
    void setupCell() override {
        ++setups;
        block = std::make_shared<ui::View>(Rect(15, 8, 60, 20));
        contentView()->addSubview(block);
    }
};

// Rows of a given count; even rows use "even" cells, odd rows "odd" cells when
// twoKinds is set. Records what the table asks and tells.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    long count = 100;
    long sections = 1;
    bool twoKinds = false;
    std::map<long, double> heights;  // per-row heights; others use the table's rowHeight
    std::vector<std::string> calls;
    int cellRequests = 0;

    long numberOfSectionsInTableView(TableView&) override { return sections; }
    long numberOfRowsInSection(TableView&, long) override { return count; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
        ++cellRequests;
        const std::string id = twoKinds && indexPath.row % 2 ? "odd" : "even";
        // The cast is unchecked. It holds because the fixture registers RowCell factories for both
        // identifiers; a further identifier would need one too.
        auto cell = std::static_pointer_cast<RowCell>(table.dequeueReusableCell(id, indexPath));
        cell->row = indexPath.row;
        return cell;
    }
    double heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
        // Looked up by row alone, so a height given here applies in each section. A row without an
        // entry gets the table's rowHeight, 44 in these tests.
        auto it = heights.find(indexPath.row);
        return it == heights.end() ? table.rowHeight() : it->second;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
        calls.push_back("select " + std::to_string(indexPath.row));
    }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
        calls.push_back("deselect " + std::to_string(indexPath.row));
    }
};

// Null for a row out of view. The cast is unchecked, so this is meant for tables whose cells are
// all RowCell.
std::shared_ptr<RowCell> rowCell(TableView& table, long row) {
    return std::static_pointer_cast<RowCell>(table.cellForRowAtIndexPath(IndexPath::forRow(row)));
}

std::vector<long> visibleRows(TableView& table) {
    std::vector<long> rows;
    // The rows come in the order of visibleCells. Each of those cells must have an index path,
    // since the result is dereferenced without a check.
    for (const auto& cell : table.visibleCells()) rows.push_back(table.indexPathForCell(cell.get())->row);
    return rows;
}

}  // namespace

class TableViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        rows = std::make_shared<Rows>();
        table = std::make_shared<TableView>(Rect(0, 0, 320, 300));
        for (const char* id : {"even", "odd"}) {
            table->registerClass(
                [this, id](TableViewCell::Style style, const std::string& reuseId) {
                    // Counts new cells only; one taken from the pool does not pass through here.
                    // The lambda keeps the bare pointer id, which is fine because it points to a
                    // string literal.
                    ++created[id];
                    return std::make_shared<RowCell>(style, reuseId);
                },
                id);
        }
        // Rows answers both as data source and as delegate. The counts and cells come from the
        // first role, the row heights and selection calls from the second.
        table->setDataSource(rows);
        table->setDelegate(rows);
    }

    std::shared_ptr<Rows> rows;
    std::shared_ptr<TableView> table;
    std::map<std::string, int> created;
};

TEST_F(TableViewTest, OnlyTheRowsInViewHaveCellsAndScrolledOutCellsAreReused) {
    // 300 points of 44-point rows: rows 0 to 6 meet the bounds.
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(created["even"], 7);

    size_t mostVisible = 0;
    const double end = table->contentSize().height - 300;
    // Steps of 37 do not line up with the 44-point rows, so the edges cut rows at changing places.
    // At y 37 the view covers 37..337 and meets rows 0 to 7, eight in all, one more than at rest.
    for (double y = 0; y < end; y += 37) {
        table->setContentOffset({0, y});
        mostVisible = std::max(mostVisible, table->visibleCells().size());
    }
    // The end is 100 * 44 - 300 = 4100, which falls inside row 93 (4092..4136).
    table->setContentOffset({0, end});
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{93, 94, 95, 96, 97, 98, 99}));
    EXPECT_EQ(mostVisible, 8u);  // a row partly above and one partly below
    EXPECT_EQ(created["even"], 8) << "only as many cells as were ever in view at once";

    int reuses = 0;
    for (const auto& cell : table->visibleCells()) {
        auto row = std::static_pointer_cast<RowCell>(cell);
        reuses += row->reuses;
        // A reused cell still carries its old row number until the data source sets the new one,
        // so a cell placed without being configured would show up here.
        EXPECT_EQ(row->row, table->indexPathForCell(row.get())->row) << "the cell was configured for its row";
        EXPECT_EQ(row->frame(), table->rectForRowAtIndexPath(IndexPath::forRow(row->row)));
        EXPECT_EQ(row->superview(), table);
        EXPECT_EQ(row->setups, 1);
    }
    EXPECT_GT(reuses, 0);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0)), nullptr) << "row 0 is out of view";
}

TEST_F(TableViewTest, ReuseIdentifiersKeepSeparatePools) {
    rows->twoKinds = true;
    // Half a row at a time. At most eight rows meet the view, four of each kind, so five cells per
    // identifier leave room for one spare.
    for (double y = 0; y <= table->contentSize().height - 300; y += 22) table->setContentOffset({0, y});
    EXPECT_LE(created["even"], 5);
    EXPECT_LE(created["odd"], 5);
    for (const auto& cell : table->visibleCells()) {
        const long row = table->indexPathForCell(cell.get())->row;
        EXPECT_EQ(cell->reuseIdentifier(), row % 2 ? "odd" : "even") << "row " << row;
    }
}

TEST_F(TableViewTest, RowHeightsHeaderAndFooterMakeTheContentSize) {
    struct Case {
        const char* name;
        std::map<long, double> heights;
        double header, footer;
        double row3Top, contentHeight;
    };
    // The first three rows of the second case add up to 10 + 20 + 30 = 60, where row 3 begins. In
    // the last case a negative height counts as 0, so rows 0 and 1 take no room and row 3 begins
    // below row 2, at 44.
    const Case cases[] = {
        {"fixed", {}, 0, 0, 3 * 44, 10 * 44},
        {"per row", {{0, 10}, {1, 20}, {2, 30}}, 0, 0, 60, 60 + 7 * 44},
        {"header and footer", {}, 50, 30, 50 + 3 * 44, 50 + 10 * 44 + 30},
        {"zero and negative heights", {{0, 0}, {1, -5}}, 0, 0, 44, 8 * 44},
    };
    for (const auto& c : cases) {
        rows->count = 10;
        rows->heights = c.heights;
        // The views are made 10 points wide; the table stretches them to its 320 and keeps their
        // height. A height of 0 in a case means no view at all.
        table->setTableHeaderView(c.header ? std::make_shared<ui::View>(Rect(0, 0, 10, c.header)) : nullptr);
        table->setTableFooterView(c.footer ? std::make_shared<ui::View>(Rect(0, 0, 10, c.footer)) : nullptr);
        table->setContentOffset({0, 0});
        // The heights were changed behind the table's back, so it has to be told to read them
        // again.
        table->reloadData();
        EXPECT_EQ(table->contentSize(), ui::Size(320, c.contentHeight)) << c.name;
        const Rect row3 = table->rectForRowAtIndexPath(IndexPath::forRow(3));
        EXPECT_EQ(row3.y(), c.row3Top) << c.name;
        EXPECT_EQ(row3.width(), 320) << c.name;
        if (c.header) {
            EXPECT_EQ(table->tableHeaderView()->frame(), Rect(0, 0, 320, c.header)) << c.name;
        }
        if (c.footer) {
            // The footer follows the last row: 50 + 10 * 44 = 490, which is the content height of
            // 520 less the footer's 30.
            EXPECT_EQ(table->tableFooterView()->frame().y(), c.contentHeight - c.footer) << c.name;
        }
        for (const auto& cell : table->visibleCells()) {
            EXPECT_GT(cell->frame().height(), 0) << c.name << ": rows without height get no cell";
        }
    }
}

TEST_F(TableViewTest, TheDataSourceIsReadOnTheFirstLayoutOrQueryAndReloadDataIsImmediate) {
    EXPECT_EQ(rows->cellRequests, 0) << "setting up the table asks nothing yet";
    table->layoutIfNeeded();
    // Seven rows meet the 300-point view, and one request is made for each.
    EXPECT_EQ(rows->cellRequests, 7);

    rows->count = 3;
    table->reloadData();
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(table->contentSize().height, 3 * 44);
    EXPECT_EQ(created["even"], 7) << "reloading reuses the cells in view";
    int reuses = 0;
    for (const auto& cell : table->visibleCells()) reuses += std::static_pointer_cast<RowCell>(cell)->reuses;
    // Three of the seven earlier cells come back through the pool, each prepared for reuse once;
    // the other four are not needed.
    EXPECT_EQ(reuses, 3);
    // Each row gets the cell it showed before the reload.
    const std::vector<std::shared_ptr<ui::TableViewCell>> shown = {rowCell(*table, 0), rowCell(*table, 1),
                                                                   rowCell(*table, 2)};
    table->reloadData();
    for (long row = 0; row < 3; ++row) EXPECT_EQ(rowCell(*table, row), shown[size_t(row)]) << row;

    auto other = std::make_shared<Rows>();
    other->count = 2;
    table->setDataSource(other);
    // The old count must not be remembered: neither a reload nor a layout is asked for between the
    // change and this query.
    EXPECT_EQ(table->numberOfRowsInSection(0), 2) << "a new data source is read on the next query";
}

TEST_F(TableViewTest, ReloadingRowsAsksForTheirCellsAndHeightsAgain) {
    rows->count = 5;
    table->selectRowAtIndexPath(IndexPath::forRow(1), false, TableView::ScrollPosition::None);
    // Held here so that the same object can be examined after the reload, whichever row it shows
    // by then.
    const auto before = rowCell(*table, 1);
    const auto untouched = rowCell(*table, 2);
    rows->heights[1] = 80;
    // Row 42 does not exist among five rows and is skipped; row 1 beside it is still reloaded.
    table->reloadRowsAtIndexPaths({IndexPath::forRow(1), IndexPath::forRow(42)});
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1)).height(), 80);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(2)).y(), 44 + 80);
    EXPECT_EQ(rowCell(*table, 2), untouched);
    // Row 2 keeps its cell, which just moves down from 88 to 124 because row 1 grew from 44 to 80.
    EXPECT_EQ(rowCell(*table, 2)->frame().y(), 44 + 80);
    EXPECT_EQ(before->reuses, 1) << "the row's cell went through the pool";
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "reloading a row clears its selection";

    rows->count = 6;
    // Names row 0 only, yet the count has gone from 5 to 6, and the table takes over the new count
    // instead of keeping the old one.
    table->reloadRowsAtIndexPaths({IndexPath::forRow(0)});
    EXPECT_EQ(table->numberOfRowsInSection(0), 6) << "a changed row count reloads everything";
}

TEST_F(TableViewTest, ProgrammaticSelectionUpdatesCellsButNotTheDelegate) {
    table->selectRowAtIndexPath(IndexPath::forRow(2), false, TableView::ScrollPosition::None);
    EXPECT_TRUE(rowCell(*table, 2)->isSelected());
    table->selectRowAtIndexPath(IndexPath::forRow(4), false, TableView::ScrollPosition::None);
    EXPECT_FALSE(rowCell(*table, 2)->isSelected());
    EXPECT_TRUE(rowCell(*table, 4)->isSelected());
    EXPECT_EQ(table->contentOffset().y, 0) << "no scrolling with position none";

    // The selection belongs to the table and not to a cell: row 50 has no cell yet when it is
    // selected and gets one through the scrolling.
    table->selectRowAtIndexPath(IndexPath::forRow(50), false, TableView::ScrollPosition::Top);
    EXPECT_EQ(table->contentOffset().y, 50 * 44);
    EXPECT_TRUE(rowCell(*table, 50)->isSelected()) << "a cell that comes into view shows the selection";
    EXPECT_FALSE(rowCell(*table, 51)->isSelected());
    // Centring row 99 would need an offset of 99 * 44 + 22 - 150 = 4228, past the last possible
    // one of 4100.
    table->selectRowAtIndexPath(IndexPath::forRow(99), false, TableView::ScrollPosition::Middle);
    EXPECT_EQ(table->contentOffset().y, 100 * 44 - 300) << "clamped to the end of the content";

    table->deselectRowAtIndexPath(IndexPath::forRow(99), false);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(rowCell(*table, 99)->isSelected());
    table->selectRowAtIndexPath(IndexPath::forRow(100), false, TableView::ScrollPosition::None);  // no such row
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // Covers all the calls above: selecting, moving and clearing the selection from code leaves
    // the delegate untold.
    EXPECT_TRUE(rows->calls.empty());

    table->selectRowAtIndexPath(IndexPath::forRow(98), false, TableView::ScrollPosition::None);
    table->reloadData();
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "reloadData clears the selection";
}

TEST_F(TableViewTest, TapsSelectRowsThroughHitTestingAndDragsDoNot) {
    auto window = makeKeyWindow();
    table->setFrame({100, 40, 320, 300});
    window->addSubview(table);
    table->setContentOffset({0, 100});  // row 3 now spans 32..76 in the table's frame
    window->layoutIfNeeded();           // as the host does before it paints

    // Takes a height within the table and adds the 40 points at which the table lies in the
    // window. A tap at 50 with the content scrolled by 100 meets content y 150, in row 3.
    auto tapRowAt = [&](double yInTable) { return testsupport::tapAt({150, 40 + yInTable}); };
    auto hit = tapRowAt(50);
    EXPECT_TRUE(hit && hit->isDescendantOf(rowCell(*table, 3).get()));
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"select 3"}));
    EXPECT_TRUE(rowCell(*table, 3)->isSelected());

    rows->calls.clear();
    tapRowAt(250);  // row 7: 308..352 in content
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"deselect 3", "select 7"}));
    EXPECT_FALSE(rowCell(*table, 3)->isSelected());

    rows->calls.clear();
    tapRowAt(250);
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"select 7"})) << "a selected row tapped again is selected again";

    rows->calls.clear();
    // Covers the first 100 points of the table, so the point that hit row 3 before now belongs to
    // this view.
    auto cover = std::make_shared<ui::View>(Rect(100, 40, 320, 100));
    window->addSubview(cover);
    tapRowAt(50);
    EXPECT_TRUE(rows->calls.empty()) << "a covered row takes no tap";
    cover->removeFromSuperview();

    testsupport::pan({150, 290}, {150, 190});
    EXPECT_TRUE(rows->calls.empty()) << "a drag scrolls and selects nothing";
    // The finger moves up by 100, which adds to the offset of 100 set at the start.
    EXPECT_EQ(table->contentOffset().y, 200);
}

TEST_F(TableViewTest, AUserSelectsARowOutOfViewAfterScrollingToIt) {
    auto window = makeKeyWindow();
    table->setFrame({100, 40, 320, 300});
    window->addSubview(table);
    struct Case {
        long row;
        double offset;  // the least scrolling that shows the whole row
        std::vector<std::string> calls;
    };
    // The cases run in order, each from the offset the last one left. Row 50 ends at 51 * 44 =
    // 2244, so 1944 just shows it whole. Row 49 is then already in view and nothing scrolls. Row
    // 10 lies above, so its top at 440 becomes the offset.
    const Case cases[] = {
        {50, 51 * 44 - 300, {"select 50"}},
        {49, 51 * 44 - 300, {"deselect 50", "select 49"}},
        {10, 10 * 44, {"deselect 49", "select 10"}},
    };
    for (const auto& c : cases) {
        rows->calls.clear();
        auto hit = testsupport::selectRow(*table, IndexPath::forRow(c.row));
        EXPECT_TRUE(hit && hit->isDescendantOf(rowCell(*table, c.row).get())) << c.row;
        EXPECT_EQ(table->contentOffset().y, c.offset) << c.row;
        EXPECT_EQ(rows->calls, c.calls) << c.row;
        EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(c.row));
    }
    rows->calls.clear();
    // Rows run from 0 to 99: row 100 gives no view, and no tap reaches the delegate.
    EXPECT_EQ(testsupport::selectRow(*table, IndexPath::forRow(100)), nullptr);
    EXPECT_TRUE(rows->calls.empty());
}

// A card that grows with its list: the table is framed as tall as its 100 rows, 40
// points down a card that lies 60 points down a scrolling page. Only the rows the
// page shows have cells, and they follow whatever moves the table under the page.
TEST_F(TableViewTest, ATableTallerThanItsPageMakesCellsOnlyForWhatThePageShows) {
    auto page = std::make_shared<ui::ScrollView>(Rect(0, 0, 320, 300));
    auto card = std::make_shared<ui::View>(Rect(0, 60, 320, 40 + 100 * 44));
    page->addSubview(card);
    table->setFrame({0, 40, 320, 100 * 44});
    card->addSubview(table);
    page->setContentSize({320, 60 + 40 + 100 * 44});

    auto range = [](long first, long last) {
        std::vector<long> out;
        for (long row = first; row <= last; ++row) out.push_back(row);
        return out;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<long> rows;
    };
    // Each step starts from the state before it. The table lies at 60 + 40 = 100 on the page.
    // Scrolled to 1000, the page shows table points 900..1200, which are rows 20 to 27; 100 points
    // more of page reach 1300 and row 29. Moving the table down by 100 shifts the range to
    // 800..1200, rows 18 to 27.
    const Step steps[] = {
        {"the page shows the table's first 200 points", [] {}, range(0, 4)},
        {"the page scrolls", [&] { page->setContentOffset({0, 1000}); }, range(20, 27)},
        {"the page grows", [&] { page->setFrame({0, 0, 320, 400}); }, range(20, 29)},
        {"the table moves down its card", [&] { table->setFrame({0, 140, 320, 100 * 44}); }, range(18, 27)},
        {"the card moves and the page's content is laid out anew",
         [&] {
             card->setFrame({0, 260, 320, 140 + 100 * 44});
             // The card is a plain view whose move is not passed on; the page's new content size
             // is what tells the views below it. The table now starts at 400, so the page shows
             // its points 600..1000.
             page->setContentSize({320, 260 + 140 + 100 * 44});
         },
         range(13, 22)},
        {"the page scrolls to the table's end", [&] { page->setContentOffset({0, 4400}); }, range(90, 99)},
        {"the page scrolls above the table", [&] { page->setContentOffset({0, 0}); }, {}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(visibleRows(*table), step.rows) << step.name;
        for (const auto& cell : table->visibleCells()) {
            EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*table->indexPathForCell(cell.get()))) << step.name;
        }
    }
    // One term for each step that brings rows into view. Rows still visible from the step before
    // are not asked for again: growing the page adds just 28 and 29, and moving the table adds 18
    // and 19.
    EXPECT_EQ(rows->cellRequests, 5 + 8 + 2 + 2 + 5 + 10) << "a cell is asked for as its row comes into view";
    EXPECT_LE(created["even"], 10) << "no more cells than ever showed at once";
}

TEST_F(TableViewTest, TheWindowAndAPagingPageCutWhatShows) {
    // Taller than the window (375 points) and in no scroll view: the rows down to
    // the window's bottom edge.
    auto window = makeKeyWindow();
    table->setFrame({0, 100, 320, 100 * 44});
    window->addSubview(table);
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{0, 1, 2, 3, 4, 5, 6}));
    // Now the window cuts the top as well. It shows table points 100..475, from inside row 2 to
    // inside row 10.
    table->setFrame({0, -100, 320, 100 * 44});
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // On the third page of a paging view: nothing until that page is shown.
    auto pages = std::make_shared<ui::ScrollView>(Rect(0, 0, 320, 300));
    pages->setPagingEnabled(true);
    pages->setContentSize({3 * 320, 300});
    window->addSubview(pages);
    // x 640 is the start of the third 320-point page. Adding the table to the paging view also
    // takes it out of the window, where it was a direct subview.
    table->setFrame({640, 0, 320, 100 * 44});
    pages->addSubview(table);
    EXPECT_TRUE(visibleRows(*table).empty());
    // The second page ends at x 640, exactly where the table begins. Sharing an edge does not
    // count as showing.
    pages->setContentOffset({320, 0});
    EXPECT_TRUE(visibleRows(*table).empty());
    pages->setContentOffset({640, 0});
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{0, 1, 2, 3, 4, 5, 6}));
}

// The props pages: a table in a cell of another table follows the outer one.
TEST_F(TableViewTest, AListInACellFollowsTheListAroundIt) {
    class Shelf : public ui::TableViewDataSource, public ui::TableViewDelegate {
    public:
        std::shared_ptr<TableView> inner;
        long numberOfRowsInSection(TableView&, long) override { return 3; }
        double heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
            // Row 1 is as tall as the inner table's 100 rows, so that table never scrolls itself;
            // what it shows depends on the outer offset alone.
            return indexPath.row == 1 ? 100 * 44 : 200;
        }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
            auto cell = table.dequeueReusableCell(indexPath.row == 1 ? "shelf" : "even", indexPath);
            // The shelf row may come back with another cell, so the inner table moves to whichever
            // cell is in use. When it is already there it is left alone.
            if (indexPath.row == 1 && inner->superview() != cell->contentView()) cell->contentView()->addSubview(inner);
            return cell;
        }
    };
    auto shelf = std::make_shared<Shelf>();
    shelf->inner = table;
    table->setFrame({0, 0, 320, 100 * 44});
    auto outer = std::make_shared<TableView>(Rect(0, 0, 320, 300));
    outer->registerClass<TableViewCell>("even");
    outer->registerClass<TableViewCell>("shelf");
    outer->setDataSource(shelf);
    outer->setDelegate(shelf);

    // The inner table starts 200 points down: the outer one shows its first 100.
    ASSERT_EQ(outer->visibleCells().size(), 2u);
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{0, 1, 2}));
    // The inner table starts at 200, so its points 1800..2100 show: rows 40 to 47.
    outer->setContentOffset({0, 2000});
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{40, 41, 42, 43, 44, 45, 46, 47}));
    outer->setContentOffset({0, 0});
    EXPECT_EQ(visibleRows(*table), (std::vector<long>{0, 1, 2}));
    // Eight is the most inner rows in view at once, although the table is framed for a hundred.
    EXPECT_LE(created["even"], 8);
}

TEST_F(TableViewTest, CellsAreSetUpOnceAndTheirContentViewFollowsTheirSize) {
    rows->count = 1;
    auto cell = rowCell(*table, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->setups, 1);
    EXPECT_EQ(cell->contentView()->superview(), cell);
    EXPECT_EQ(cell->contentView()->frame(), Rect(0, 0, 320, 44));
    EXPECT_EQ(cell->block->superview(), cell->contentView());
    // No reload happens here: the cell already in view is resized, and its content view with it.
    table->setWidth(200);
    EXPECT_EQ(cell->frame().width(), 200) << "cells follow the table's width";
    EXPECT_EQ(cell->contentView()->frame(), Rect(0, 0, 200, 44));

    // A cell made by hand is set up when it is first shown.
    auto loose = std::make_shared<RowCell>();
    EXPECT_EQ(loose->contentView()->superview(), nullptr);
    auto host = std::make_shared<ui::View>();
    // Joining a superview is what sets the cell up: before this its content view had no superview.
    host->addSubview(loose);
    EXPECT_EQ(loose->contentView()->superview(), loose);
    EXPECT_EQ(loose->setups, 1);
}

TEST_F(TableViewTest, MissingCellsAndUnknownIdentifiersGivePlainCells) {
    class Broken : public ui::TableViewDataSource {
    public:
        long numberOfRowsInSection(TableView&, long) override { return 2; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
            // Row 0 gets no cell from the data source, row 1 asks for an identifier without a
            // registered class. The table still shows a cell for both, and the second keeps the
            // identifier it was asked for.
            return indexPath.row == 0 ? nullptr : table.dequeueReusableCell("nobody registered this", indexPath);
        }
    };
    auto broken = std::make_shared<Broken>();
    table->setDataSource(broken);
    ASSERT_EQ(table->visibleCells().size(), 2u);
    EXPECT_EQ(table->visibleCells()[1]->reuseIdentifier(), "nobody registered this");
}

TEST_F(TableViewTest, ControllerMakesItsTableOnceAndServesIt) {
    class Controller : public ui::TableViewController {
    public:
        int loads = 0;
        void viewDidLoad() override {
            ++loads;
            // Asks for the table while its view is being loaded. This has to return the table
            // already made, or the loading would start over; loads staying at 1 confirms it.
            tableView()->registerClass<RowCell>("row");
        }
        long numberOfRowsInSection(TableView&, long) override { return 3; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
            return table.dequeueReusableCell("row", indexPath);
        }
    };
    auto controller = std::make_shared<Controller>();
    EXPECT_FALSE(controller->isViewLoaded());
    auto tableView = controller->tableView();
    EXPECT_EQ(controller->view(), tableView);
    EXPECT_EQ(controller->loads, 1);
    // The controller is data source and delegate at once. Each base class may sit at its own
    // address inside the object, so the pointer is cast to the matching base before it is
    // compared.
    EXPECT_EQ(tableView->dataSource().get(), static_cast<ui::TableViewDataSource*>(controller.get()));
    EXPECT_EQ(tableView->delegate().get(), static_cast<ui::TableViewDelegate*>(controller.get()));
    EXPECT_EQ(tableView->visibleCells().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<RowCell>(tableView->visibleCells()[0]));
}

TEST_F(TableViewTest, Screenshot) {
    rows->count = 12;
    rows->twoKinds = true;
    rows->heights[2] = 70;
    // Width 0 is enough, as the table gives its header the full width; the height of 40 is kept.
    auto header = std::make_shared<ui::View>(Rect(0, 0, 0, 40));
    header->setBackgroundColor(Color::rgb(48, 146, 246));
    table->setTableHeaderView(header);
    table->setBackgroundColor(Color::rgb(240, 240, 240));
    // Colours just the cells now in view, straight on the cells. Scrolling or reloading before the
    // picture is taken could carry a block's colour and width to another row.
    for (const auto& cell : table->visibleCells()) {
        auto row = std::static_pointer_cast<RowCell>(cell);
        row->block->setBackgroundColor(row->row % 2 ? Color::rgb(255, 149, 0) : Color::rgb(52, 199, 89));
        row->block->setWidth(40 + 20 * row->row);
    }
    table->selectRowAtIndexPath(IndexPath::forRow(1), false, TableView::ScrollPosition::None);
    const auto path = testsupport::screenshotOf(*table, "TableViewTest");
    EXPECT_TRUE(std::filesystem::exists(path));
}

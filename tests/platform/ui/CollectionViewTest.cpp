/*
 * Checks a collection view with a flow layout: where items are placed, which of them have cells,
 * and how scrolling and selection behave. The shared fixture builds a view from a FlowSetup,
 * registers a factory that counts new cells, and connects one Items object as both data source and
 * delegate. Items supplies counts and optional sizes and spacings, and logs delegate calls in
 * order, so a test sets it up before calling make() and reads the log afterwards. The created and
 * reuses counters tell fresh cells from recycled ones. A controller that serves its own collection
 * and a screenshot complete the set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::CollectionView;
using ui::CollectionViewCell;
using ui::CollectionViewFlowLayout;
using ui::Color;
using ui::EdgeInsets;
using ui::IndexPath;
using ui::Rect;
using ui::Size;

namespace {

// An item cell that counts its reuse and turns dark while selected.
class Tile : public CollectionViewCell {
public:
    using CollectionViewCell::CollectionViewCell;

    void prepareForReuse() override { ++reuses; }
    void setSelected(bool selected) override {
        // The base call keeps the selected flag that isSelected() reports. Without it only the
        // colour would change.
        CollectionViewCell::setSelected(selected);
        setBackgroundColor(selected ? Color::rgb(6, 60, 118) : Color::rgb(120, 180, 240));
    }

    int reuses = 0;
    std::shared_ptr<ui::View> dot;

protected:
    void setupCell() override {
        dot = std::make_shared<ui::View>(Rect(4, 4, 8, 8));
        dot->setBackgroundColor(Color::white());
        contentView()->addSubview(dot);
    }
};

// Answers from the maps where a test has filled them in and hands other questions to the base
// class, which gives the layout's own values. A test can so override one item or section and leave
// the rest alone.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
public:
    std::vector<long> counts{100};
    std::vector<std::string> calls;
    // Per-item sizes and per-section spacing; unset values come from the layout.
    std::map<IndexPath, Size> sizes;
    std::map<long, EdgeInsets> insets;
    std::map<long, double> lineSpacings;

    long numberOfSectionsInCollectionView(CollectionView&) override { return long(counts.size()); }
    // There is no bounds check, so a section must be below counts.size(), the number reported just
    // above.
    long numberOfItemsInSection(CollectionView&, long section) override { return counts[size_t(section)]; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) override {
        return view.dequeueReusableCell("Tile", indexPath);
    }
    Size sizeForItemAtIndexPath(CollectionView& view, CollectionViewFlowLayout& layout, const IndexPath& at) override {
        auto it = sizes.find(at);
        // The call names the base class to run its version. An unqualified call would come back to
        // this override and never end.
        return it == sizes.end() ? CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(view, layout, at) : it->second;
    }
    EdgeInsets insetForSectionAtIndex(CollectionView& view, CollectionViewFlowLayout& layout, long section) override {
        auto it = insets.find(section);
        return it == insets.end() ? CollectionViewDelegateFlowLayout::insetForSectionAtIndex(view, layout, section)
                                  : it->second;
    }
    double minimumLineSpacingForSectionAtIndex(CollectionView& view, CollectionViewFlowLayout& layout,
                                               long section) override {
        auto it = lineSpacings.find(section);
        return it == lineSpacings.end()
                   ? CollectionViewDelegateFlowLayout::minimumLineSpacingForSectionAtIndex(view, layout, section)
                   : it->second;
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& at) override {
        // Only the item number is logged, so entries from different sections would look alike. The
        // tests that read the log use a single section.
        calls.push_back("select " + std::to_string(at.item()));
    }
    void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& at) override {
        calls.push_back("deselect " + std::to_string(at.item()));
    }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override { calls.push_back("end animation"); }
};

// Filled by position in the test tables, so the order of the fields matters. In a horizontal
// layout a line is a column: lineSpacing is then the gap from left to right and itemSpacing the
// least gap from top to bottom.
struct FlowSetup {
    Size bounds;
    Size itemSize;
    double lineSpacing, itemSpacing;
    EdgeInsets inset;
    CollectionViewFlowLayout::ScrollDirection direction;
};

}  // namespace

class CollectionViewTest : public testsupport::UiTest {
protected:
    std::shared_ptr<CollectionView> make(const FlowSetup& setup) {
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->setItemSize(setup.itemSize);
        layout->setMinimumLineSpacing(setup.lineSpacing);
        layout->setMinimumInteritemSpacing(setup.itemSpacing);
        layout->setSectionInset(setup.inset);
        layout->setScrollDirection(setup.direction);
        auto view = std::make_shared<CollectionView>(Rect({0, 0}, setup.bounds), layout);
        // The factory runs only when no used cell is available, so created counts real
        // allocations. It captures the fixture, so the view must not ask for cells after the test
        // object is gone.
        view->registerClass(
            [this](const Rect& frame) {
                ++created;
                return std::make_shared<Tile>(frame);
            },
            "Tile");
        view->setDataSource(items);
        view->setDelegate(items);
        return view;
    }

    static constexpr auto kVertical = CollectionViewFlowLayout::ScrollDirection::Vertical;
    static constexpr auto kHorizontal = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    // A horizontal menu strip: 55 x 36 items, 2 apart.
    const FlowSetup menu{{325, 36}, {55, 36}, 2, 0, {}, kHorizontal};

    std::shared_ptr<Items> items = std::make_shared<Items>();
    int created = 0;
};

TEST_F(CollectionViewTest, FlowLayoutPlacesItemsInJustifiedLines) {
    struct Case {
        const char* name;
        FlowSetup setup;
        long count;
        std::vector<Rect> frames;
        Size contentSize;
    };
    // The line is filled with as many items as fit and the leftover is spread between them. In the
    // first case five items of 56 take 280 of 300, so 20 is shared by four gaps and items start 61
    // apart. The last row has two items and a single gap of 188, which puts the second at 244.
    const Case cases[] = {
        {"vertical grid: full row spread, last row justified",
         {{300, 165}, {56, 65}, 0, 0, {}, kVertical},
         7,
         {{0, 0, 56, 65}, {61, 0, 56, 65}, {122, 0, 56, 65}, {183, 0, 56, 65}, {244, 0, 56, 65},
          {0, 65, 56, 65}, {244, 65, 56, 65}},
         {300, 130}},
        {"vertical with insets and spacing: a lone item is centred",
         {{200, 300}, {50, 40}, 5, 10, {10, 20, 10, 20}, kVertical},
         5,
         {{20, 10, 50, 40}, {130, 10, 50, 40}, {20, 55, 50, 40}, {130, 55, 50, 40}, {75, 100, 50, 40}},
         {200, 150}},
        {"horizontal menu strip: one item per column",
         menu,
         3,
         {{0, 0, 55, 36}, {57, 0, 55, 36}, {114, 0, 55, 36}},
         {169, 36}},
        {"horizontal: columns fill top to bottom, then move right",
         {{300, 110}, {40, 40}, 5, 10, {10, 5, 10, 5}, kHorizontal},
         5,
         {{5, 10, 40, 40}, {5, 60, 40, 40}, {50, 10, 40, 40}, {50, 60, 40, 40}, {95, 35, 40, 40}},
         {140, 110}},
    };
    // In the second case the insets leave a width of 160. Two items with the least gap need 110
    // and three need 170, so two fit, with a gap of 60. The lone fifth item goes to 20 + (160 -
    // 50) / 2 = 75. The last case does the same from top to bottom: 10 + (90 - 40) / 2 = 35.
    for (const auto& c : cases) {
        // Set before make(), because the new view takes its number of items from here.
        items->counts = {c.count};
        auto view = make(c.setup);
        ASSERT_EQ(view->numberOfItemsInSection(0), c.count) << c.name;
        EXPECT_EQ(view->visibleCells().size(), size_t(c.count)) << c.name;
        for (long i = 0; i < c.count; ++i) {
            const auto frame = view->collectionViewLayout()->frameForItemAtIndexPath(IndexPath::forItem(i));
            ASSERT_TRUE(frame) << c.name;
            EXPECT_EQ(*frame, c.frames[size_t(i)]) << c.name << ", item " << i;
            // The cell must sit where the layout says. Checking only the layout would miss a view
            // that places its cells differently.
            EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(i))->frame(), c.frames[size_t(i)]) << c.name;
        }
        EXPECT_EQ(view->contentSize(), c.contentSize) << c.name;
    }
}

TEST_F(CollectionViewTest, DelegateSizesItemsAndSpacesSections) {
    items->counts = {3, 2};
    items->sizes = {{IndexPath::forItem(0, 0), {30, 20}}, {IndexPath::forItem(1, 0), {40, 30}},
                    {IndexPath::forItem(2, 0), {50, 20}}};
    items->insets = {{0, {5, 0, 5, 0}}};
    items->lineSpacings = {{0, 4}};
    auto view = make({{100, 400}, {50, 50}, 10, 0, {}, kVertical});
    auto frame = [&](long item, long section) {
        return *view->collectionViewLayout()->frameForItemAtIndexPath(IndexPath::forItem(item, section));
    };
    view->layoutIfNeeded();
    // Widths 30 and 40 fit in 100 and the 50 does not, so the first line holds two items. Its
    // height is 30, so the item 20 high starts at the inset of 5 plus half of the spare 10.
    EXPECT_EQ(frame(0, 0), Rect(0, 10, 30, 20)) << "centred across a line made 30 high by its neighbour";
    EXPECT_EQ(frame(1, 0), Rect(60, 5, 40, 30));
    // 5 for the inset, 30 for the first line and 4 for the spacing give 39.
    EXPECT_EQ(frame(2, 0), Rect(25, 39, 50, 20)) << "the section's own line spacing of 4";
    // The line that starts at 39 ends at 59, and the bottom inset of 5 brings the next section to
    // 64. That section has no entries in the maps, so it uses the layout's size of 50 by 50 and no
    // inset.
    EXPECT_EQ(frame(0, 1), Rect(0, 64, 50, 50)) << "the next section starts after the inset";
    EXPECT_EQ(frame(1, 1), Rect(50, 64, 50, 50));
    EXPECT_EQ(view->contentSize(), Size(100, 114));
    // Section 1 has two items, so there is no item 2 and the lookup returns no frame.
    EXPECT_FALSE(view->collectionViewLayout()->frameForItemAtIndexPath(IndexPath::forItem(2, 1)));

    // Changing the layout lays the items out again.
    items->lineSpacings.clear();
    // Clearing the map tells the view nothing. The setter on the layout triggers the new pass,
    // which now finds no spacing for section 0 and uses the layout's 0, so the item moves up from
    // 39 to 35.
    view->collectionViewLayout()->setMinimumLineSpacing(0);
    EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(2, 0))->frame(), Rect(25, 35, 50, 20));
}

TEST_F(CollectionViewTest, OnlyTheItemsInViewHaveCellsAndScrolledOutCellsAreReused) {
    auto view = make(menu);
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 6u);  // 0 to 5: item 5 starts at 285
    const double end = view->contentSize().width - 325;
    EXPECT_EQ(end, 100 * 55 + 99 * 2 - 325);
    // Steps of 20 are smaller than the 57 from one item to the next, so items enter and leave one
    // at a time and each old cell has a chance to be reused.
    for (double x = 0; x < end; x += 20) view->setContentOffset({x, 0});
    // The loop stops short of the end, at 5360 of 5373, so the last offset is set on its own.
    view->setContentOffset({end, 0});
    // A window of 325 can touch at most seven items that are 55 wide and 57 apart, so a view that
    // reuses its cells never needs an eighth.
    EXPECT_LE(created, 7);
    int reuses = 0;
    for (const auto& cell : view->visibleCells()) {
        reuses += std::static_pointer_cast<Tile>(cell)->reuses;
        EXPECT_EQ(cell->reuseIdentifier(), "Tile");
    }
    EXPECT_GT(reuses, 0);
    EXPECT_EQ(view->indexPathsForVisibleItems().back(), IndexPath::forItem(99));
    EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(0)), nullptr);
}

TEST_F(CollectionViewTest, AGridTallerThanItsPageMakesCellsOnlyForWhatThePageShows) {
    // 100 items of 100 x 50, three a line: 34 lines framed whole in a page of 200
    // points that scrolls.
    auto view = make({{300, 34 * 50}, {100, 50}, 0, 0, {}, kVertical});
    auto page = std::make_shared<ui::ScrollView>(Rect(0, 0, 300, 200));
    page->setContentSize({300, 34 * 50});
    page->addSubview(view);
    // This local function hides the fixture member of the same name for the rest of the test.
    auto items = [&view] {
        std::vector<long> out;
        for (const auto& at : view->indexPathsForVisibleItems()) out.push_back(at.item());
        return out;
    };
    auto range = [](long first, long last) {
        std::vector<long> out;
        for (long item = first; item <= last; ++item) out.push_back(item);
        return out;
    };
    // A page of 200 shows four lines of three, items 0 to 11. A line that only touches the lower
    // edge does not count as visible.
    EXPECT_EQ(items(), range(0, 11));
    page->setContentOffset({0, 1000});
    // An offset of 1000 is 20 lines down, and 20 times 3 makes item 60 the first.
    EXPECT_EQ(items(), range(60, 71));
    page->setContentOffset({0, 34 * 50 - 200});
    EXPECT_EQ(items(), range(90, 99));
    EXPECT_LE(created, 12);
}

TEST_F(CollectionViewTest, ScrollToItemCentresWithinTheContent) {
    auto view = make(menu);
    struct Case {
        long item;
        double offset;
    };
    // Centring puts the middle of the item, its start plus 27.5, at half the view's width, 162.5.
    // For item 50 that is 2850 + 27.5 - 162.5 = 2715. Item 0 would give -135 and item 99 would
    // give 5508, past the largest offset of 5373, so both are clamped.
    const Case cases[] = {
        {50, 50 * 57 + 27.5 - 162.5},  // centred
        {0, 0},                        // clamped at the start
        {99, 100 * 55 + 99 * 2 - 325}, // clamped at the end
    };
    for (const auto& c : cases) {
        view->scrollToItemAtIndexPath(IndexPath::forItem(c.item), CollectionView::kScrollPositionCenteredHorizontally,
                                      false);
        EXPECT_EQ(view->contentOffset(), ui::Point(c.offset, 0)) << "item " << c.item;
        EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath::forItem(c.item))) << "item " << c.item;
    }
    items->calls.clear();
    view->scrollToItemAtIndexPath(IndexPath::forItem(40), CollectionView::kScrollPositionCenteredHorizontally, true);
    // An animated scroll reports its end only once the test clock has moved on by the full
    // duration, so nothing may be logged yet.
    EXPECT_TRUE(items->calls.empty());
    advance(ui::ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(items->calls, (std::vector<std::string>{"end animation"}));
}

TEST_F(CollectionViewTest, SelectionByCodeIsQuietAndTapsReportDeselectThenSelect) {
    auto window = makeKeyWindow();
    auto view = make(menu);
    view->setFrame({22, 42, 325, 36});
    window->addSubview(view);

    view->selectItemAtIndexPath(IndexPath::forItem(3), false, CollectionView::kScrollPositionNone);
    EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath::forItem(3))->isSelected());
    EXPECT_EQ(view->contentOffset(), ui::Point(0, 0));
    // Selecting from code marks the cell but does not call the delegate. Only a tap does, so app
    // code that selects an item itself must not count on the callback.
    EXPECT_TRUE(items->calls.empty());

    // Layout has to be done before the tap, which needs the cell's final place in the window.
    window->layoutIfNeeded();
    testsupport::tap(view->cellForItemAtIndexPath(IndexPath::forItem(1)));
    // The old item is reported as deselected before the new one as selected, and single selection
    // leaves only item 1 in the list.
    EXPECT_EQ(items->calls, (std::vector<std::string>{"deselect 3", "select 1"}));
    EXPECT_FALSE(view->cellForItemAtIndexPath(IndexPath::forItem(3))->isSelected());
    EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath::forItem(1))->isSelected());
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath::forItem(1)}));

    items->calls.clear();
    testsupport::tap(view->cellForItemAtIndexPath(IndexPath::forItem(1)));
    // Tapping the selected item does not toggle it: there is no deselect, and select is reported
    // again.
    EXPECT_EQ(items->calls, (std::vector<std::string>{"select 1"})) << "the selected item tapped again";

    items->calls.clear();
    view->deselectItemAtIndexPath(IndexPath::forItem(1), false);
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    view->selectItemAtIndexPath(IndexPath::forItem(2), false, CollectionView::kScrollPositionNone);
    view->reloadData();
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty()) << "reloadData clears the selection";
    EXPECT_TRUE(items->calls.empty());
}

TEST_F(CollectionViewTest, ControllerMakesItsCollectionOnceAndServesIt) {
    class Controller : public ui::CollectionViewController {
    public:
        using CollectionViewController::CollectionViewController;
        int loads = 0;
        void viewDidLoad() override {
            ++loads;
            // The cell class is registered while the view loads, before the first cell is dequeued
            // under that name.
            collectionView()->registerClass<Tile>("Tile");
        }
        long numberOfItemsInSection(CollectionView&, long) override { return 4; }
        std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, const IndexPath& at) override {
            return view.dequeueReusableCell("Tile", at);
        }
        Size sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout&, const IndexPath& at) override {
            return {10.0 * double(at.item() + 1), 10};
        }
    };
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    auto controller = std::make_shared<Controller>(layout);
    EXPECT_FALSE(controller->isViewLoaded());
    auto view = controller->collectionView();
    EXPECT_EQ(controller->view(), view);
    // One load after both collectionView() and view() were called, and with collectionView() also
    // used inside viewDidLoad, shows that asking again neither reloads nor recurses.
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(view->collectionViewLayout(), layout);
    ASSERT_EQ(view->visibleCells().size(), 4u);
    // Widths are 10 times the item number plus one, so the fourth item gives 40. The controller
    // was never set as delegate by hand, so it must have connected itself.
    EXPECT_EQ(view->visibleCells()[3]->frame().width(), 40) << "the controller sizes the items";
}

TEST_F(CollectionViewTest, Screenshot) {
    auto screen = std::make_shared<ui::View>(Rect(0, 0, 340, 260));
    screen->setBackgroundColor(Color::rgb(250, 244, 230));
    items->counts = {30};
    auto strip = make(menu);
    strip->setFrame({8, 8, 325, 36});
    strip->setBackgroundColor(Color::rgb(230, 220, 200));
    // Selected cells turn dark, which makes item 2 of the strip and item 6 of the grid, the second
    // in its second row, stand out in the picture.
    strip->selectItemAtIndexPath(IndexPath::forItem(2), false, CollectionView::kScrollPositionNone);
    screen->addSubview(strip);
    auto grid = make({{300, 165}, {56, 65}, 6, 0, {}, kVertical});
    // The frame replaces the 165 height from the setup with 180, so the grid has to lay itself out
    // for the new size.
    grid->setFrame({20, 60, 300, 180});
    grid->setBackgroundColor(Color::white());
    grid->selectItemAtIndexPath(IndexPath::forItem(6), false, CollectionView::kScrollPositionNone);
    screen->addSubview(grid);
    const auto path = testsupport::screenshotOf(*screen, "CollectionViewTest");
    // Only checks that the picture was written. Its content is not compared with anything, so a
    // change in looks does not fail this test.
    EXPECT_TRUE(std::filesystem::exists(path));
}

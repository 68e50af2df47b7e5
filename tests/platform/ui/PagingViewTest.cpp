/*
 * Drives a paging view with numbered pages to check which pages are loaded, which one has the
 * focus and what happens to pages that leave. The view asks its delegate for the page before or
 * after a given one; the delegate works out the neighbour from the page's own index and returns
 * null past either end. Pages come from the view's pool when it has one for the identifier, and
 * are made otherwise, so the counters for made and reused pages show which way was taken. Each
 * test starts with page 0 displayed.
 */
#include "platform/ui/PagingView.h"

#include <gtest/gtest.h>

#include "tests/support/UiTest.h"

using ui::PagingView;
using ui::PagingViewPage;

namespace {

class NumberedPage : public PagingViewPage {
public:
    explicit NumberedPage(std::string identifier) : PagingViewPage(std::move(identifier)) {}
    void prepareForReuse() override {
        ++reuses;
        // Clears the old position, so a recycled page cannot pass for its former index until
        // page() gives it a new one.
        index = -1;
    }
    long index = -1;
    int reuses = 0;
};

// Pages 0 to count - 1, reused by identifier as the keyboard's pages are.
class Pages : public ui::PagingViewDelegate {
public:
    long count = 3;
    std::string identifier = "Page";
    int made = 0;
    std::vector<long> focused;

    std::shared_ptr<PagingViewPage> page(PagingView& view, long index) {
        // The null answer is what ends the row: with a count of 3, the page after index 2 is asked
        // for as index 3 and refused. The check comes before the pool is touched.
        if (index < 0 || index >= count) return nullptr;
        // The cast relies on the view holding nothing but NumberedPage objects, which is true
        // because page() is their one source here. An empty pool gives null, which the cast passes
        // through.
        auto page = std::static_pointer_cast<NumberedPage>(view.dequeueReusablePage(identifier));
        if (!page) {
            page = std::make_shared<NumberedPage>(identifier);
            ++made;
        }
        page->index = index;
        return page;
    }
    std::shared_ptr<PagingViewPage> pageBeforePage(PagingView& view, PagingViewPage& p) override {
        return page(view, static_cast<NumberedPage&>(p).index - 1);
    }
    std::shared_ptr<PagingViewPage> pageAfterPage(PagingView& view, PagingViewPage& p) override {
        return page(view, static_cast<NumberedPage&>(p).index + 1);
    }
    void focusedPageDidChange(PagingView&, PagingViewPage& p) override {
        focused.push_back(static_cast<NumberedPage&>(p).index);
    }
};

}  // namespace

class PagingViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = std::make_shared<PagingView>(ui::Rect{0, 0, 300, 132});
        pages = std::make_shared<Pages>();
        // The delegate goes in before displayPage, which needs it to fetch the neighbour, page 1.
        view->setPagingDelegate(pages);
        view->displayPage(pages->page(*view, 0));
    }
    std::vector<long> loaded() const {
        std::vector<long> out;
        for (const auto& page : view->loadedPages()) out.push_back(static_cast<NumberedPage&>(*page).index);
        return out;
    }
    long focusedIndex() const { return static_cast<NumberedPage&>(*view->focusedPage()).index; }
    // A finger swipes one page on (forward) or back.
    void swipe(bool forward) {
        // The view is 300 wide: a move of 200 turns the page, while the 100 used further down does
        // not.
        view->swipe(forward ? -200 : 200, 0);
        drain();
    }

    std::shared_ptr<PagingView> view;
    std::shared_ptr<Pages> pages;
};

TEST_F(PagingViewTest, TheDisplayedPageIsFocusedWithItsNeighboursBesideIt) {
    EXPECT_EQ(loaded(), (std::vector<long>{0, 1}));
    EXPECT_TRUE(view->focusedPage()->isFocused());
    EXPECT_FALSE(view->loadedPages()[1]->isFocused());
    EXPECT_EQ(view->focusedPage()->frame(), ui::Rect(0, 0, 300, 132));
    // Pages lie side by side at the view's width, so the second starts at x 300 and two of them
    // make a content width of 600.
    EXPECT_EQ(view->loadedPages()[1]->frame(), ui::Rect(300, 0, 300, 132));
    EXPECT_EQ(view->contentSize(), (ui::Size{600, 132}));
    EXPECT_EQ(view->contentOffset().x, 0);
    EXPECT_TRUE(pages->focused.empty()) << "displaying is not a change of focus";
}

TEST_F(PagingViewTest, SwipesMoveTheFocusAndStopAtBothEnds) {
    swipe(true);
    EXPECT_EQ(focusedIndex(), 1);
    EXPECT_EQ(loaded(), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(view->contentOffset().x, 300);
    swipe(true);
    // Page 0 is no longer next to the focused page 2, so it has been unloaded.
    EXPECT_EQ(loaded(), (std::vector<long>{1, 2}));
    swipe(true);
    EXPECT_EQ(focusedIndex(), 2) << "no page after the last";
    swipe(false);
    swipe(false);
    swipe(false);
    EXPECT_EQ(focusedIndex(), 0) << "no page before the first";
    // Six swipes give four entries: the one past the last page and the one before the first leave
    // the focus alone and are not reported.
    EXPECT_EQ(pages->focused, (std::vector<long>{1, 2, 1, 0}));
    view->swipe(-100, 0);
    drain();
    EXPECT_EQ(focusedIndex(), 0) << "a short swipe springs back";
}

TEST_F(PagingViewTest, PagesThatLeaveAreReusedByIdentifierUnlessMarkedOtherwise) {
    swipe(true);
    swipe(true);
    EXPECT_EQ(pages->made, 3);
    swipe(false);
    // Going back to page 1 needs page 0 again, and the count of 3 shows that no fourth page was
    // made for it.
    EXPECT_EQ(pages->made, 3) << "page 0 came back from the pool";
    int reuses = 0;
    for (const auto& page : view->loadedPages()) reuses += static_cast<NumberedPage&>(*page).reuses;
    EXPECT_EQ(reuses, 1);

    // Variant 0 leaves the page unmarked but changes the identifier; variant 1 goes back to "Page"
    // and marks the page as nonreusable.
    for (int variant = 0; variant < 2; ++variant) {
        pages->identifier = variant == 0 ? "" : "Page";
        auto page = pages->page(*view, 0);
        page->setNonreusable(variant == 1);
        view->displayPage(page);
        auto kept = std::static_pointer_cast<NumberedPage>(view->focusedPage());
        // The page may itself have come from the pool with earlier reuses, so the check compares
        // against this count, not against zero.
        const int reusesBefore = kept->reuses;
        swipe(true);
        swipe(true);
        EXPECT_FALSE(kept->superview()) << variant;
        EXPECT_EQ(kept->reuses, reusesBefore) << variant << ": not put back for reuse";
        EXPECT_NE(view->dequeueReusablePage("Page"), kept) << variant;
    }
}

TEST_F(PagingViewTest, ResizingLaysThePagesOutAgain) {
    swipe(true);
    view->setFrame({0, 0, 400, 100});
    EXPECT_EQ(view->focusedPage()->frame(), ui::Rect(400, 0, 400, 100));
    EXPECT_EQ(view->contentOffset().x, 400);
    // Three pages are loaded around page 1, so the width is 3 * 400 = 1200 and the focused page
    // starts at 400.
    EXPECT_EQ(view->contentSize(), (ui::Size{1200, 100}));
}

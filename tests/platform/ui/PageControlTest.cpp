/*
 * Exercises a page control's number keeping and its taps. The clamping test needs no window and
 * calls a bare control. The tap tests put the control in a key window, since tapAt works through a
 * point on screen and returns the view that was hit.
 */
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>

#include "tests/support/UiTest.h"

namespace {

using ui::PageControl;

class PageControlTest : public testsupport::UiTest {};

TEST_F(PageControlTest, CurrentPageStaysWithinThePages) {
    PageControl control;
    control.setCurrentPage(3);
    EXPECT_EQ(control.currentPage(), 0);
    control.setNumberOfPages(5);
    control.setCurrentPage(3);
    EXPECT_EQ(control.currentPage(), 3);
    control.setCurrentPage(9);
    EXPECT_EQ(control.currentPage(), 4);
    // Shrinking the count pulls the current page along: page 4 of five becomes page 1, the last of
    // two.
    control.setNumberOfPages(2);
    EXPECT_EQ(control.currentPage(), 1);
    control.setNumberOfPages(-1);
    EXPECT_EQ(control.numberOfPages(), 0);
    EXPECT_EQ(PageControl::sizeForNumberOfPages(3).width, 3 * 7 + 2 * 9);
}

TEST_F(PageControlTest, TapsBesideTheCurrentDotTurnThePage) {
    auto window = makeKeyWindow();
    auto control = std::make_shared<PageControl>(ui::Rect{100, 300, 200, 37});
    window->addSubview(control);
    control->setNumberOfPages(3);
    control->setCurrentPage(1);
    std::vector<int> changes;
    control->addTarget([&](ui::Control& c) { changes.push_back(static_cast<PageControl&>(c).currentPage()); },
                       ui::kControlEventValueChanged);
    // The frame spans x 100 to 300, so 290 lies right of the middle and 110 left of it. Starting
    // from page 1, the four taps give 2, no change, 1 and 0; the tap that changes nothing sends no
    // event.
    testsupport::tapAt({290, 318});
    testsupport::tapAt({290, 318});  // already on the last page
    testsupport::tapAt({110, 318});
    testsupport::tapAt({110, 318});
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

TEST_F(PageControlTest, ASinglePageCanHide) {
    auto window = makeKeyWindow();
    auto control = std::make_shared<PageControl>(ui::Rect{100, 300, 200, 37});
    window->addSubview(control);
    control->setNumberOfPages(1);
    EXPECT_EQ(testsupport::tapAt({200, 318}), control);
    control->setHidesForSinglePage(true);
    EXPECT_NE(testsupport::tapAt({200, 318}), control);
    // The hide setting is still on here; a second page is enough to make the control take taps
    // again.
    control->setNumberOfPages(2);
    EXPECT_EQ(testsupport::tapAt({200, 318}), control);
}

}  // namespace

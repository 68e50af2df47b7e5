/*
 * Draws a row of page dots and turns taps into page changes. Setting the page count or the page
 * clamps the current page, and drawing and tap handling both find the dots through dotCenter().
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/Drawing.h"

namespace ui {

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    setNeedsDisplay();
    numberOfPages_ = std::max(0, pages);
    // Fewer pages may leave the current one out of range: going from 5 pages to 3 moves page 4 to
    // 2.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
    const int n = std::max(0, pages);
    return {n * kDotDiameter + std::max(0, n - 1) * kDotSpacing, 37};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(numberOfPages_); }

// Three dots are 3 * 7 + 2 * 9 = 39 wide, so in bounds 100 wide their centres are at 34, 50 and
// 66.
Point PageControl::dotCenter(int page) const {
    const Rect b = bounds();
    const double left = b.midX() - sizeForNumberOfPages(numberOfPages_).width / 2;
    return {left + kDotDiameter / 2 + page * (kDotDiameter + kDotSpacing), b.midY()};
}

bool PageControl::pointInside(Point point) const { return !showsNothing() && Control::pointInside(point); }

void PageControl::touchesEnded(const Touch& touch) {
    // Read before the base class handles the touch, which may end the tracking.
    const bool tapped = isTracking() && isTouchInside(touch);
    Control::touchesEnded(touch);
    if (!tapped || numberOfPages_ == 0) return;
    const int step = touch.locationInView(this).x < dotCenter(currentPage_).x ? -1 : 1;
    const int before = currentPage_;
    setCurrentPage(currentPage_ + step);
    if (currentPage_ != before) sendActions(kControlEventValueChanged);
}

void PageControl::draw(cairo_t* cr) const {
    if (showsNothing()) return;
    for (int i = 0; i < numberOfPages_; ++i) {
        const Point c = dotCenter(i);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, kDotDiameter / 2, 0, 2 * M_PI);
        Drawing::setColor(cr, i == currentPage_ ? currentPageIndicatorTintColor_ : pageIndicatorTintColor_);
        cairo_fill(cr);
    }
}

}  // namespace ui

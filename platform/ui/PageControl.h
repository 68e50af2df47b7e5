#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A row of dots, one per page, centred in the bounds; the current page's dot has
// its own tint. A tap left or right of the current dot moves one page that way and
// sends kControlEventValueChanged. With hidesForSinglePage, one page (or none)
// shows nothing and takes no touches.
class PageControl : public Control {
public:
    static constexpr double kDotDiameter = 7;
    static constexpr double kDotSpacing = 9;

    explicit PageControl(Rect frame = {});

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    // Kept within the pages.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) {
        hidesForSinglePage_ = hides;
        setNeedsDisplay();
    }
    const Color& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(const Color& color) {
        pageIndicatorTintColor_ = color;
        setNeedsDisplay();
    }
    const Color& currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(const Color& color) {
        currentPageIndicatorTintColor_ = color;
        setNeedsDisplay();
    }

    // The width of the dots of pages.
    static Size sizeForNumberOfPages(int pages);
    Size sizeThatFits(Size size) const override;
    bool pointInside(Point point) const override;
    void touchesEnded(const Touch& touch) override;
    void draw(cairo_t* cr) const override;

private:
    bool showsNothing() const { return hidesForSinglePage_ && numberOfPages_ <= 1; }
    // The centre of page's dot.
    Point dotCenter(int page) const;

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Color pageIndicatorTintColor_ = Color::white(0.3);
    Color currentPageIndicatorTintColor_ = Color::white();
};

}  // namespace ui

#pragma once

#include <memory>

namespace ui {

class PagingView;
class PagingViewPage;

// Where a paging view gets its pages: the page before and the page after a page
// (none at the ends), asked for as the focus reaches that page; and what it tells:
// the focused page changed after a swipe settled on another page.
class PagingViewDelegate {
public:
    virtual ~PagingViewDelegate() = default;
    virtual std::shared_ptr<PagingViewPage> pageBeforePage(PagingView& pagingView, PagingViewPage& page) = 0;
    virtual std::shared_ptr<PagingViewPage> pageAfterPage(PagingView& pagingView, PagingViewPage& page) = 0;
    virtual void focusedPageDidChange(PagingView&, PagingViewPage&) {}
};

}  // namespace ui

/*
 * Scrolls sideways through pages while keeping at most three loaded: the focused one and a
 * neighbour on each side. displayPage() sets the focus directly; a scroll that comes to rest on a
 * neighbour does it through visibleRectDidChange() and moveFocusTo(). Both then fill empty
 * neighbour slots from the delegate and lay the pages out again. Reusable pages that are let go
 * wait in a pool under their reuse identifier.
 */
#include "platform/ui/PagingView.h"

#include <cmath>

namespace ui {
namespace {

bool atX(const std::shared_ptr<PagingViewPage>& page, double x) { return page && std::fabs(page->frame().x() - x) < 0.5; }

}  // namespace

PagingView::PagingView(Rect frame) : ScrollView(frame) {
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
}

std::vector<std::shared_ptr<PagingViewPage>> PagingView::loadedPages() const {
    std::vector<std::shared_ptr<PagingViewPage>> pages;
    for (const auto& page : {before_, focused_, after_})
        if (page) pages.push_back(page);
    return pages;
}

std::shared_ptr<PagingViewPage> PagingView::dequeueReusablePage(const std::string& identifier) {
    auto it = pool_.find(identifier);
    if (it == pool_.end() || it->second.empty()) return nullptr;
    auto page = std::move(it->second.back());
    it->second.pop_back();
    return page;
}

void PagingView::displayPage(std::shared_ptr<PagingViewPage> page) {
    for (auto* slot : {&before_, &focused_, &after_}) {
        // A page already loaded in one of the slots must not go through the pool when it becomes
        // the focus.
        if (*slot != page) letGo(std::move(*slot));
        slot->reset();
    }
    focused_ = std::move(page);
    if (focused_) {
        focused_->focused_ = true;
        addSubview(focused_);
        loadNeighbours();
    }
    layOutPages();
}

void PagingView::letGo(std::shared_ptr<PagingViewPage> page) {
    if (!page) return;
    page->focused_ = false;
    page->removeFromSuperview();
    if (page->reuseIdentifier().empty() || page->isNonreusable()) return;
    page->prepareForReuse();
    pool_[page->reuseIdentifier()].push_back(std::move(page));
}

void PagingView::loadNeighbours() {
    auto delegate = pagingDelegate();
    if (!delegate || !focused_) return;
    // Holds the page while the delegate runs, since the delegate could change focused_.
    auto keep = focused_;
    if (!before_) before_ = delegate->pageBeforePage(*this, *keep);
    if (!after_) after_ = delegate->pageAfterPage(*this, *keep);
    for (const auto& page : {before_, after_}) {
        if (!page) continue;
        page->focused_ = false;
        addSubview(page);
    }
}

void PagingView::layOutPages() {
    // If setting the content size or offset leads to visibleRectDidChange(), the flag makes it
    // return early. Three pages 320 wide sit at 0, 320 and 640, with the offset at 320.
    layingOut_ = true;
    const Size size = bounds().size;
    laidOutSize_ = size;
    double x = 0;
    for (const auto& page : loadedPages()) {
        page->setFrame({x, 0, size.width, size.height});
        x += size.width;
    }
    setContentSize({x, size.height});
    setContentOffset({focused_ ? focused_->frame().x() : 0, contentOffset().y});
    layingOut_ = false;
}

void PagingView::visibleRectDidChange() {
    ScrollView::visibleRectDidChange();
    if (layingOut_) return;
    if (bounds().size != laidOutSize_) {
        layOutPages();
        return;
    }
    // Only a content at rest on a neighbour moves the focus.
    if (isDragging() || !focused_) return;
    const double x = contentOffset().x;
    if (atX(focused_, x)) return;
    if (atX(before_, x)) moveFocusTo(before_);
    else if (atX(after_, x)) moveFocusTo(after_);
}

void PagingView::moveFocusTo(std::shared_ptr<PagingViewPage> page) {
    // Keeps this view alive should the delegate drop it.
    auto keep = weak_from_this().lock();
    const bool forward = page == after_;
    auto old = focused_;
    old->focused_ = false;
    if (forward) {
        // Going from B to C in A, B, C lets A go first, so the delegate can reuse it for the page
        // after C; B becomes the page before.
        letGo(std::move(before_));
        before_ = old;
        after_.reset();
    } else {
        letGo(std::move(after_));
        after_ = old;
        before_.reset();
    }
    focused_ = page;
    focused_->focused_ = true;
    loadNeighbours();
    layOutPages();
    if (auto delegate = pagingDelegate()) delegate->focusedPageDidChange(*this, *focused_);
}

}  // namespace ui

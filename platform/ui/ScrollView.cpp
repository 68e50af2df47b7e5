#include "platform/ui/ScrollView.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

constexpr double kEpsilon = 1e-9;

// The scroll view whose drag is under way. One finger drags one scroll view: an
// outer scroll view leaves a drag to the inner one that began it.
std::weak_ptr<View>& activeDrag() {
    static std::weak_ptr<View> active;
    return active;
}

// Where the content goes when the finger has moved by delta since the drag began:
// with the finger inside the range, beyond it by half the excess when bouncing.
double follow(double start, double delta, double low, double high, bool bounces) {
    const double v = start - delta;
    if (v < low) return bounces ? low - (low - v) / 2 : low;
    if (v > high) return bounces ? high + (v - high) / 2 : high;
    return v;
}

double clamp(double v, double low, double high) { return std::fmax(low, std::fmin(v, high)); }

// The views that follow their scrolling ancestors, alive ones only (main thread).
std::unordered_map<const View*, ScrollView*>& followers() {
    static std::unordered_map<const View*, ScrollView*> all;
    return all;
}

}  // namespace

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() { followers().erase(this); }

void ScrollView::followScrollingAncestors() { followers()[this] = this; }

void ScrollView::visibleRectDidChange() { visibleRectsBelowDidChange(); }

std::optional<Rect> ScrollView::visibleContentRect() const {
    Rect seen = bounds();
    AffineTransform toAncestor;  // from this view's coordinates to the ancestor's
    for (const View* v = this; v->superviewPointer();) {
        toAncestor = toAncestor.concat(v->transformToSuperview());
        v = v->superviewPointer();
        const bool cuts = (v->clipsToBounds() && dynamic_cast<const ScrollView*>(v)) ||
                          (!v->superviewPointer() && dynamic_cast<const Window*>(v));
        // A view squeezed flat by a transform is not cut: it shows nothing anyway.
        if (!cuts || !toAncestor.invertible()) continue;
        seen = seen.intersection(toAncestor.inverted().apply(v->bounds()));
        if (seen.isEmpty()) return std::nullopt;
    }
    return seen;
}

void ScrollView::visibleRectsBelowDidChange() {
    const auto& all = followers();
    std::vector<std::shared_ptr<View>> nearest;
    for (const auto& [view, follower] : all) {
        if (follower == this) continue;
        const View* above = view->superviewPointer();
        while (above && above != this && !all.count(above)) above = above->superviewPointer();
        if (above != this) continue;
        // Held, as telling one may let another go.
        if (auto held = follower->weak_from_this().lock()) nearest.push_back(std::move(held));
    }
    for (const auto& follower : nearest) static_cast<ScrollView&>(*follower).visibleRectDidChange();
}

template <typename Visit>
void ScrollView::forEachRefreshComponent(Visit visit) {
    // A component's state change may run code that replaces the other one.
    const std::shared_ptr<RefreshComponent> header = refreshHeader_, footer = refreshFooter_;
    if (header) visit(*header);
    if (footer) visit(*footer);
}

void ScrollView::setContentSize(Size size) {
    const Size old = contentSize_;
    contentSize_ = {std::fmax(0, size.width), std::fmax(0, size.height)};
    if (contentSize_ == old) return;
    forEachRefreshComponent([this](RefreshComponent& c) { c.scrollViewLayoutDidChange(*this); });
    // Content that shrank leaves no offset past its end: the view would show nothing.
    if ((contentSize_.width < old.width || contentSize_.height < old.height) && !dragging_)
        setContentOffset(offsetWithinContent(contentOffset(), bounds().size));
    // Content laid out anew may have moved the lists in it.
    visibleRectsBelowDidChange();
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
    auto old = std::move(refreshHeader_);
    refreshHeader_ = header;
    attachRefreshComponent(old, header);
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
    auto old = std::move(refreshFooter_);
    refreshFooter_ = footer;
    attachRefreshComponent(old, footer);
}

void ScrollView::attachRefreshComponent(const std::shared_ptr<RefreshComponent>& old,
                                        const std::shared_ptr<RefreshComponent>& component) {
    if (old == component) return;
    if (old) {
        old->willDetach(*this);
        old->removeFromSuperview();
    }
    if (!component) return;
    addSubview(component);
    component->didAttach(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (offset == contentOffset()) return;
    Rect b = bounds();
    b.origin = offset;
    setBounds(b);
    if (!animated) return;
    pendingAnimationEnd_.cancel();
    std::weak_ptr<View> weak = weak_from_this();
    pendingAnimationEnd_ = base::Dispatch::main().after(areAnimationsEnabled() ? kScrollAnimationDuration : 0, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    if (pan_) pan_->setEnabled(enabled);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
    ensurePanRecognizer();
    return pan_;
}

void ScrollView::ensurePanRecognizer() {
    if (pan_) return;
    std::weak_ptr<View> weak = weak_from_this();
    if (weak.expired()) return;  // not owned by a shared_ptr (yet): nothing can route touches to it
    pan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) static_cast<ScrollView&>(*self).handlePan(recognizer);
    });
    pan_->setEnabled(scrollEnabled_);
    addGestureRecognizer(pan_);
}

std::shared_ptr<View> ScrollView::hitTest(Point point) {
    ensurePanRecognizer();
    return View::hitTest(point);
}

void ScrollView::setFrame(Rect frame) {
    const Rect old = bounds();
    const Point oldOrigin = this->frame().origin;
    View::setFrame(frame);
    const Rect now = bounds();
    if (grewAtRest(old.size, now.size)) View::setBounds({offsetWithinContent(now.origin, now.size), now.size});
    if (bounds() != old) {
        boundsDidChange(old);
    } else if (this->frame().origin != oldOrigin) {
        auto keep = weak_from_this().lock();
        visibleRectDidChange();
    }
}

void ScrollView::setBounds(Rect bounds) {
    const Rect old = this->bounds();
    if (grewAtRest(old.size, bounds.size)) bounds.origin = offsetWithinContent(bounds.origin, bounds.size);
    View::setBounds(bounds);
    boundsDidChange(old);
}

bool ScrollView::grewAtRest(Size old, Size now) const {
    return (now.width > old.width || now.height > old.height) && !dragging_;
}

Point ScrollView::offsetWithinContent(Point offset, Size size) const {
    const Point high = maximumContentOffset(size);
    return {std::fmin(offset.x, high.x), std::fmin(offset.y, high.y)};
}

void ScrollView::boundsDidChange(const Rect& old) {
    if (bounds() == old) return;
    auto keep = weak_from_this().lock();  // the delegate may let go of this view
    visibleRectDidChange();
    if (bounds().size != old.size)
        forEachRefreshComponent([this](RefreshComponent& c) { c.scrollViewLayoutDidChange(*this); });
    if (bounds().origin == old.origin) return;
    forEachRefreshComponent([this, &old](RefreshComponent& c) { c.scrollViewDidScroll(*this, old.origin); });
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const { return maximumContentOffset(bounds().size); }

Point ScrollView::maximumContentOffset(Size size) const {
    const Point low = minimumContentOffset();
    return {std::fmax(low.x, contentSize_.width + contentInset_.right - size.width),
            std::fmax(low.y, contentSize_.height + contentInset_.bottom - size.height)};
}

Point ScrollView::clampedContentOffset(Point offset) const {
    const Point low = minimumContentOffset(), high = maximumContentOffset();
    return {clamp(offset.x, low.x, high.x), clamp(offset.y, low.y, high.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() + kEpsilon;
}

bool ScrollView::canScrollVertically() const {
    if (alwaysBounceVertical_ && bounces_) return true;
    return contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() + kEpsilon;
}

void ScrollView::handlePan(GestureRecognizer& recognizer) {
    const Point translation = static_cast<PanGestureRecognizer&>(recognizer).translationInView(this);
    switch (recognizer.state()) {
        case GestureRecognizer::State::Began: beginDragging(translation); break;
        case GestureRecognizer::State::Changed: dragTo(translation); break;
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled: endDragging(); break;
        default: break;
    }
}

void ScrollView::swipe(double dx, double dy) {
    beginDragging({dx, dy});
    endDragging();
}

void ScrollView::beginDragging(Point translation) {
    pendingSettle_.cancel();
    decelerating_ = false;
    dragging_ = false;
    if (!scrollEnabled_) return;
    // An inner scroll view that is dragging keeps the finger.
    if (auto active = std::static_pointer_cast<ScrollView>(activeDrag().lock());
        active && active.get() != this && active->isDescendantOf(this) && active->pan_ &&
        (active->pan_->state() == GestureRecognizer::State::Began ||
         active->pan_->state() == GestureRecognizer::State::Changed)) {
        return;
    }
    dragsHorizontally_ = canScrollHorizontally();
    dragsVertically_ = canScrollVertically();
    // A drag that starts along an axis this view cannot scroll is not its drag.
    const bool alongX = std::fabs(translation.x) > std::fabs(translation.y);
    if (alongX ? !dragsHorizontally_ : !dragsVertically_) return;
    dragging_ = true;
    dragStartOffset_ = contentOffset();
    activeDrag() = weak_from_this();
    dragTo(translation);
}

void ScrollView::dragTo(Point translation) {
    if (!dragging_) return;
    const Point low = minimumContentOffset(), high = maximumContentOffset();
    Point offset = contentOffset();
    if (dragsHorizontally_) offset.x = follow(dragStartOffset_.x, translation.x, low.x, high.x, bounces_);
    if (dragsVertically_) offset.y = follow(dragStartOffset_.y, translation.y, low.y, high.y, bounces_);
    setContentOffset(offset);
}

// Where the content comes to rest along the dragged axes: within range, on the
// nearest page boundary when paging.
Point ScrollView::settledOffset() const {
    const Point current = contentOffset();
    Point offset = current;
    const Size page = bounds().size;
    if (pagingEnabled_) {
        if (page.width > 0) offset.x = std::round(offset.x / page.width) * page.width;
        if (page.height > 0) offset.y = std::round(offset.y / page.height) * page.height;
    }
    offset = clampedContentOffset(offset);
    return {dragsHorizontally_ ? offset.x : current.x, dragsVertically_ ? offset.y : current.y};
}

void ScrollView::endDragging() {
    if (!dragging_) return;
    auto keep = weak_from_this().lock();
    // A header let go of while pulled far enough widens the top inset here, so the
    // content settles with the header in view.
    forEachRefreshComponent([this](RefreshComponent& c) { c.scrollViewWillEndDragging(*this); });
    dragging_ = false;
    if (activeDrag().lock().get() == this) activeDrag().reset();
    decelerating_ = true;
    setContentOffset(settledOffset());
    std::weak_ptr<View> weak = weak_from_this();
    pendingSettle_ = base::Dispatch::main().after(kDecelerationDuration, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        self->decelerating_ = false;
        if (auto d = self->delegate()) d->scrollViewDidEndDecelerating(*self);
    });
}

}  // namespace ui

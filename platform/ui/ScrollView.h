#pragma once

#include <memory>
#include <optional>

#include "platform/base/Cancellable.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {

class GestureRecognizer;
class PanGestureRecognizer;
class RefreshComponent;
class RefreshFooter;
class RefreshHeader;

// A view whose content is larger than itself and moves under it. The content
// offset is the origin of the bounds, so subviews (the content) scroll with it; the
// view clips to its bounds. A pan recognizer drags the content with the finger,
// within the content size plus the insets (a little beyond when bouncing) and
// along the axes where the content is larger than the view; when the finger lifts
// the content settles at once (clamped, or on a page boundary when paging) and the
// delegate hears scrollViewDidEndDecelerating after kDecelerationDuration on the
// main queue. A drag that begins inside another scroll view that is itself dragging
// belongs to the inner one. As on a phone, content that shrinks or a view that
// grows takes the offset back to the largest one the content and insets allow, so
// the view never rests beyond its content (not while a finger drags it).
//
// A view below may follow its scrolling ancestors (lists do, to make cells only for
// the part of them that shows): it hears visibleRectDidChange whenever a scroll view
// above it scrolls, changes size, moves or is given another content size, the
// nearest followers first, each of which passes it on to the followers below it.
class ScrollView : public View {
public:
    // How long an animated offset change and the settling after a drag take.
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kDecelerationDuration = 0.4;

    // Kept for the layers that set it; this platform never adjusts insets.
    enum class ContentInsetAdjustmentBehavior { Automatic, ScrollableAxes, Never, Always };

    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Moves the content at once and tells scrollViewDidScroll. Animated: the
    // delegate also hears scrollViewDidEndScrollingAnimation after
    // kScrollAnimationDuration (at once when animations are disabled). Setting the
    // offset it already has does nothing. The offset is not clamped.
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets) { contentInset_ = insets; }

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // With bouncing on, a vertical drag moves the content even when it is no taller
    // than the view (it bounces back when the finger lifts).
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    ContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return insetAdjustment_; }
    void setContentInsetAdjustmentBehavior(ContentInsetAdjustmentBehavior behavior) { insetAdjustment_ = behavior; }

    // True while a finger drags the content; decelerating from the release until
    // scrollViewDidEndDecelerating.
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // The pull-to-refresh header above the content and the load-more footer below
    // it, subviews of this view that follow its scrolling; setting another one (or
    // nullptr) takes the current one away first.
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
    const std::shared_ptr<RefreshFooter>& refreshFooter() const { return refreshFooter_; }
    void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);

    // The recognizer that drags the content. It is attached once the view is owned
    // by a shared_ptr and first hit-tested (or asked for here).
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

    // Test helper: a finger that drags by (dx, dy) and lifts, reported as the pan
    // recognizer would report it. The content follows the finger (the offset moves
    // by -dx, -dy where it can), then settles.
    void swipe(double dx, double dy);

    void setFrame(Rect frame) override;
    void setBounds(Rect bounds) override;
    std::shared_ptr<View> hitTest(Point point) override;

protected:
    // Runs whenever what shows of this view may have changed: its bounds moved (a
    // scroll) or changed size, before the delegate hears scrollViewDidScroll; the
    // view moved in its superview; or, for a follower, a scroll view above it
    // changed. By default it tells the followers below: lists lay out their cells
    // here, and then tell theirs.
    virtual void visibleRectDidChange();
    // Makes this view a follower of its scrolling ancestors, for its lifetime.
    void followScrollingAncestors();
    // The part of the bounds that can be seen: cut by every scroll view above that
    // clips its content, and by the window; none when nothing of them can. Without
    // a scroll view that clips above and without a window, the bounds.
    std::optional<Rect> visibleContentRect() const;
    // Tells each follower below this view that has no other follower between them
    // (visibleRectDidChange).
    void visibleRectsBelowDidChange();
    // The offsets a drag settles between: the content size plus the insets.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    Point clampedContentOffset(Point offset) const;

private:
    Point maximumContentOffset(Size size) const;
    // offset, moved back where it lies beyond the largest offset for a view of size.
    Point offsetWithinContent(Point offset, Size size) const;
    // Whether the view's size grew from old to now while no finger drags it.
    bool grewAtRest(Size old, Size now) const;
    void boundsDidChange(const Rect& old);
    void ensurePanRecognizer();
    void handlePan(GestureRecognizer& recognizer);
    void beginDragging(Point translation);
    void dragTo(Point translation);
    void endDragging();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point settledOffset() const;
    void attachRefreshComponent(const std::shared_ptr<RefreshComponent>& old,
                                const std::shared_ptr<RefreshComponent>& component);
    template <typename Visit>
    void forEachRefreshComponent(Visit visit);

    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::shared_ptr<RefreshFooter> refreshFooter_;
    Size contentSize_;
    EdgeInsets contentInset_;
    ContentInsetAdjustmentBehavior insetAdjustment_ = ContentInsetAdjustmentBehavior::Automatic;
    Point dragStartOffset_;
    base::Cancellable pendingAnimationEnd_;  // scrollViewDidEndScrollingAnimation
    base::Cancellable pendingSettle_;        // scrollViewDidEndDecelerating
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontalScrollIndicator_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool scrollsToTop_ = true;
    bool dragging_ = false;
    bool dragsHorizontally_ = false;
    bool dragsVertically_ = false;
    bool decelerating_ = false;
};

}  // namespace ui

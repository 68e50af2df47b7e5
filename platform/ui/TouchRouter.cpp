/*
 * Began hit-tests the tree and stores the view found, held weakly, with the recognizers that watch
 * it; later phases go to that same set wherever the finger moves. Recognizers get each event
 * before the view, so one that takes the touch can turn the view's delivery into a cancel. Ended
 * or Cancelled resets the recognizers and drops the state, so further phases return false until a
 * Began finds a view.
 */
#include "platform/ui/TouchRouter.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// The recognizers that watch a touch on hit: those of hit and its ancestors, except
// tap recognizers that sit above a control handling its own taps.
std::vector<std::shared_ptr<GestureRecognizer>> watchers(const std::shared_ptr<View>& hit) {
    std::vector<std::shared_ptr<GestureRecognizer>> out;
    bool belowControl = false;
    for (auto v = hit; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            if (!r->isEnabled()) continue;
            if (r->yieldsToControls() && belowControl) continue;
            out.push_back(r);
        }
        // Set after this view's own recognizers were looked at, so those still watch; only
        // yielding ones on its ancestors are skipped.
        if (v->handlesOwnTaps()) belowControl = true;
    }
    return out;
}

}  // namespace

bool TouchRouter::route(View& root, TouchPhase phase, Point windowPoint) {
    if (phase == TouchPhase::Began) {
        auto hit = root.hitTest(root.convertPointFromView(windowPoint, nullptr));
        view_.reset();
        recognizers_.clear();
        viewCancelled_ = false;
        if (!hit) return false;
        view_ = hit;
        touch_ = Touch{TouchPhase::Began, windowPoint, windowPoint, hit, 1};
        recognizers_ = watchers(hit);
        for (const auto& r : recognizers_) r->touchesBegan(touch_);
        hit->touchesBegan(touch_);
        return true;
    }

    auto view = view_.lock();
    if (!view) return false;
    touch_.phase = phase;
    touch_.windowLocation = windowPoint;
    // The copy keeps the loops valid and the recognizers alive if a callback re-enters route and
    // changes recognizers_.
    const auto recognizers = recognizers_;
    for (const auto& r : recognizers) {
        switch (phase) {
            case TouchPhase::Moved: r->touchesMoved(touch_); break;
            case TouchPhase::Ended: r->touchesEnded(touch_); break;
            default: r->touchesCancelled(touch_); break;
        }
    }
    bool taken = false;
    for (const auto& r : recognizers) taken = taken || (r->hasTakenTouch() && r->cancelsTouchesInView());

    // The view gets at most one cancel per touch; after it, moves and the end reach only the
    // recognizers.
    if (!viewCancelled_) {
        if (taken || phase == TouchPhase::Cancelled) {
            viewCancelled_ = true;
            Touch cancelled = touch_;
            cancelled.phase = TouchPhase::Cancelled;
            view->touchesCancelled(cancelled);
        } else if (phase == TouchPhase::Moved) {
            view->touchesMoved(touch_);
        } else {
            view->touchesEnded(touch_);
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (const auto& r : recognizers) r->reset();
        view_.reset();
        recognizers_.clear();
    }
    return true;
}

}  // namespace ui

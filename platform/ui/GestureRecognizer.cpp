/*
 * Runs the state machines that turn the calls for one touch into a tap, a pan or a long press. The
 * base class records the latest touch, from which locations and translations are computed, and the
 * subclasses choose the next state. setState() stores it and runs the actions for Began, Changed,
 * Ended and Cancelled, but not for Possible or Failed. Each touch starts again in Possible, and a
 * long press leaves that state through a timer on the main queue.
 */
#include "platform/ui/GestureRecognizer.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

constexpr double kTapSlop = 10;
constexpr double kPanThreshold = 10;

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

GestureRecognizer::GestureRecognizer(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
    if (action) actions_.push_back(std::move(action));
}

// view_ is a plain pointer, so the owning view has to clear it through attach() before it goes;
// locking the view's weak pointer gives the caller a share in its ownership.
std::shared_ptr<View> GestureRecognizer::view() const { return view_ ? view_->weak_from_this().lock() : nullptr; }

Point GestureRecognizer::locationInView(const View* view) const { return lastTouch_.locationInView(view); }

void GestureRecognizer::setState(State state) {
    state_ = state;
    if (state == State::Began || state == State::Changed || state == State::Ended || state == State::Cancelled) {
        auto keep = shared_from_this();  // an action may remove this recognizer
        // Iterates over a copy, because an action may call addTarget() and reallocate the vector.
        const auto actions = actions_;
        for (const auto& action : actions) action(*this);
    }
}

void GestureRecognizer::reset() { state_ = State::Possible; }

void GestureRecognizer::touchesBegan(const Touch& touch) {
    lastTouch_ = touch;
    state_ = State::Possible;
}

void GestureRecognizer::touchesMoved(const Touch& touch) { lastTouch_ = touch; }

void GestureRecognizer::touchesEnded(const Touch& touch) { lastTouch_ = touch; }

void GestureRecognizer::touchesCancelled(const Touch& touch) {
    lastTouch_ = touch;
    // Actions hear of a cancel only if the gesture had begun; otherwise it fails silently.
    if (state_ == State::Began || state_ == State::Changed) setState(State::Cancelled);
    else state_ = State::Failed;
}

void GestureRecognizer::fire(Point windowLocation) {
    lastTouch_.windowLocation = windowLocation;
    // With the start at the same point, the translation of a fired pan is zero. No Began comes
    // before the Ended.
    lastTouch_.startWindowLocation = windowLocation;
    lastTouch_.phase = TouchPhase::Ended;
    setState(State::Ended);
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    // Failing is final for this touch: moving back within the slop does not revive the tap, since
    // touchesEnded() asks for Possible. A move of (6, 8) is exactly 10 and still passes.
    if (distance(touch.windowLocation, touch.startWindowLocation) > kTapSlop) setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    if (state() == State::Possible && distance(touch.windowLocation, touch.startWindowLocation) <= kTapSlop) {
        setState(State::Ended);
    }
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    // Both ends are converted before subtracting, so the difference is in the coordinates of the
    // given view, not the window's.
    const Point now = lastTouch_.locationInView(view);
    Touch start = lastTouch_;
    start.windowLocation = lastTouch_.startWindowLocation;
    const Point from = start.locationInView(view);
    return {now.x - from.x, now.y - from.y};
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    if (state() == State::Possible) {
        // The move that crosses the threshold sends only Began; Changed starts with the next one.
        if (distance(touch.windowLocation, touch.startWindowLocation) >= kPanThreshold) setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    if (state() == State::Began || state() == State::Changed) setState(State::Ended);
    else setState(State::Failed);
}

void LongPressGestureRecognizer::touchesBegan(const Touch& touch) {
    GestureRecognizer::touchesBegan(touch);
    // A timer left from an earlier touch would otherwise fire early in this one.
    pending_.cancel();
    // The waiting timer must not keep the recognizer alive.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    pending_ = base::Dispatch::main().after(minimumPressDuration, [weak] {
        auto self = weak.lock();
        // The state is checked again when the timer fires, as the touch may have failed or ended.
        // The cast is needed because setState() is protected and cannot be called through a base
        // pointer here.
        if (self && self->state() == State::Possible) static_cast<LongPressGestureRecognizer*>(self.get())->setState(State::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    // The slop matters only while waiting; once the press has begun, every move is a Changed,
    // however far.
    if (state() == State::Possible && distance(touch.windowLocation, touch.startWindowLocation) > kTapSlop) {
        pending_.cancel();
        setState(State::Failed);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    pending_.cancel();
    if (state() == State::Began || state() == State::Changed) setState(State::Ended);
    else setState(State::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const Touch& touch) {
    pending_.cancel();
    GestureRecognizer::touchesCancelled(touch);
}

}  // namespace ui

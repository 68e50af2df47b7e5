#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Cancellable.h"
#include "platform/ui/Touch.h"

namespace ui {

class View;

// Turns touches on a view (and its subviews) into a gesture. Actions run when the
// gesture is recognised (tap) or as it begins, changes and ends (pan, long press).
// A recognizer holds its view weakly; whoever registers an action captures its
// owner weakly too.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = nullptr);
    virtual ~GestureRecognizer() = default;

    void addTarget(Action action);
    State state() const { return state_; }
    std::shared_ptr<View> view() const;
    View* viewPointer() const { return view_; }
    Point locationInView(const View* view) const;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // When true (the default), a recognised gesture cancels the touch in the view.
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Taps belong to controls: a tap recognizer above an enabled control leaves
    // the control's taps alone.
    virtual bool yieldsToControls() const { return false; }

    // Fed by the window's touch routing.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    // True once the gesture took the touch away from the view.
    bool hasTakenTouch() const { return state_ == State::Began || state_ == State::Changed || state_ == State::Ended; }
    void reset();

    // Test hook: recognises the gesture at once at a point in window coordinates.
    void fire(Point windowLocation = {});

    // Set by the view that owns this recognizer (and cleared when it lets go).
    void attach(View* view) { view_ = view; }

protected:
    void setState(State state);
    Touch lastTouch_;

private:
    std::vector<Action> actions_;
    View* view_ = nullptr;
    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
};

// One tap with one finger: recognised when the finger lifts within a few points of
// where it went down.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;
    bool yieldsToControls() const override { return true; }
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
};

// A drag: begins once the finger has moved 10 points, then changes and ends.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    Point translationInView(const View* view) const;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
};

// A press held still for minimumPressDuration seconds (on the main queue's clock).
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    double minimumPressDuration = 0.5;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    base::Cancellable pending_;
};

}  // namespace ui

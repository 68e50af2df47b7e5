/*
 * Turns the touches on a control into events and runs the actions registered for them. A touch
 * that begins on an enabled control starts tracking; the later touch methods do nothing unless
 * tracking is on, and an end or a cancel turns it off. Each state setter asks for a repaint, so a
 * subclass that draws by state() needs no call of its own.
 */
#include "platform/ui/Control.h"

namespace ui {

Control::Control(Rect frame) : View(frame) {}

void Control::addTarget(Action action, unsigned events) {
    // An empty action is dropped here because sendActions calls each match unchecked, and an empty
    // std::function throws when called.
    if (action && events) targets_.push_back({std::move(action), events});
}

void Control::removeAllTargets() { targets_.clear(); }

bool Control::hasActions(unsigned events) const {
    for (const auto& t : targets_)
        if (t.events & events) return true;
    return false;
}

void Control::sendActions(unsigned events) {
    // An action may remove targets or let go of the control: work on a copy and
    // keep the control alive until the last action has run.
    auto keep = weak_from_this().lock();
    const auto targets = targets_;
    for (const auto& t : targets)
        if (t.events & events) t.action(*this);
}

void Control::setEnabled(bool enabled) {
    setNeedsDisplay();
    enabled_ = enabled;
    if (!enabled) {
        // Disabling in mid-touch ends tracking, so the rest of that touch sends no event.
        tracking_ = false;
        if (highlighted_) setHighlighted(false);
    }
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

unsigned Control::state() const {
    // Disabled and selected together give 2 | 4 = 6.
    return (highlighted_ ? kControlStateHighlighted : 0u) | (enabled_ ? 0u : kControlStateDisabled) |
           (selected_ ? kControlStateSelected : 0u);
}

bool Control::isTouchInside(const Touch& touch) const { return pointInside(touch.locationInView(this)); }

void Control::touchesBegan(const Touch&) {
    if (!enabled_) return;
    tracking_ = true;
    setHighlighted(true);
    sendActions(kControlEventTouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    if (!tracking_) return;
    const bool inside = isTouchInside(touch);
    // Only crossing the edge changes the highlight, so moves within one side cause no repaint.
    if (inside != highlighted_) setHighlighted(inside);
}

void Control::touchesEnded(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    // Sending comes last: an action may release the control, and sendActions keeps it alive only
    // until it returns.
    sendActions(isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void Control::touchesCancelled(const Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActions(kControlEventTouchCancel);
}

}  // namespace ui

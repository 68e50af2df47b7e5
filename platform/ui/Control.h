#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

// Control events, as bits that can be combined.
enum ControlEvent : unsigned {
    kControlEventTouchDown = 1 << 0,
    kControlEventTouchUpInside = 1 << 6,
    kControlEventTouchUpOutside = 1 << 7,
    kControlEventTouchCancel = 1 << 8,
    kControlEventValueChanged = 1 << 12,
    kControlEventEditingDidBegin = 1 << 16,
    kControlEventEditingChanged = 1 << 17,
    kControlEventEditingDidEnd = 1 << 18,
};

// Control states, as bits; normal is none of them.
enum ControlState : unsigned {
    kControlStateNormal = 0,
    kControlStateHighlighted = 1 << 0,
    kControlStateDisabled = 1 << 1,
    kControlStateSelected = 1 << 2,
};

// The base of buttons, text fields and page controls: enabled, selected and
// highlighted states, and actions per event. A finger that goes down inside an
// enabled control highlights it (touch down); lifting it inside sends touch up
// inside, outside touch up outside; a cancelled touch sends touch cancel.
// Touches on a control never go on to its superview, so a disabled control
// swallows them; its ancestors' tap recognizers still see them, since it then
// no longer claims its own taps.
//
// Actions receive the control as sender. An action that captures its owner
// captures it weakly, as everywhere.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    explicit Control(Rect frame = {});

    void addTarget(Action action, unsigned events);
    void removeAllTargets();
    bool hasActions(unsigned events) const;
    // Runs the actions registered for any of events, in the order they were added
    // (also the test hook for a touch).
    void sendActions(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // The ControlState bits of the current state.
    unsigned state() const;
    bool isTracking() const { return tracking_; }

    bool handlesOwnTaps() const override { return enabled_; }
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // Whether touch is inside the control now.
    bool isTouchInside(const Touch& touch) const;

private:
    struct Target {
        Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace ui

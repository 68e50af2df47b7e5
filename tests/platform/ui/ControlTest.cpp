/*
 * Routes touches through the window to a control lying on a logging parent view, and checks what
 * comes out: the events fired, the highlight, and whether the parent saw anything. The fixture
 * registers one recording action per event, so events_ holds them in firing order. Further tests
 * cover a disabled control, the contest with a parent's tap recognizer, the control's list of
 * actions and the way its state flags combine.
 */
#include "platform/ui/Control.h"

#include <gtest/gtest.h>

#include "platform/ui/GestureRecognizer.h"
#include "tests/support/UiTest.h"

namespace {

using ui::Control;
using ui::TouchPhase;

// A view that records the touches that reach it.
class TouchLog : public ui::View {
public:
    using View::View;
    void touchesBegan(const ui::Touch&) override { ++began; }
    void touchesEnded(const ui::Touch&) override { ++ended; }
    int began = 0, ended = 0;
};

class ControlTest : public testsupport::UiTest {
protected:
    // The control is put on parent_ and not straight on the window, so a touch that it lets
    // through would show in the parent's counters.
    void SetUp() override {
        UiTest::SetUp();
        window_ = makeKeyWindow();
        parent_ = std::make_shared<TouchLog>(window_->bounds());
        window_->addSubview(parent_);
        control_ = std::make_shared<Control>(ui::Rect{100, 100, 80, 40});
        parent_->addSubview(control_);
        // An action is handed the sender but not the event, so each event gets its own target
        // whose lambda carries the value to record.
        for (unsigned event : {ui::kControlEventTouchDown, ui::kControlEventTouchUpInside,
                               ui::kControlEventTouchUpOutside, ui::kControlEventTouchCancel}) {
            control_->addTarget([this, event](Control& sender) {
                EXPECT_EQ(&sender, control_.get());
                events_.push_back(event);
            }, event);
        }
    }
    void touch(TouchPhase phase, ui::Point p) { ui::Window::routeTouch(phase, p); }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<TouchLog> parent_;
    std::shared_ptr<Control> control_;
    std::vector<unsigned> events_;
};

TEST_F(ControlTest, TouchesBecomeEventsAndHighlight) {
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, ui::Point>> touches;
        std::vector<unsigned> events;
    };
    // The control spans x 100 to 180 and y 100 to 140, so (120, 120) hits it and (300, 300)
    // misses.
    const ui::Point inside{120, 120}, outside{300, 300};
    const Case cases[] = {
        {"tap", {{TouchPhase::Began, inside}, {TouchPhase::Ended, inside}},
         {ui::kControlEventTouchDown, ui::kControlEventTouchUpInside}},
        {"drag out", {{TouchPhase::Began, inside}, {TouchPhase::Moved, outside}, {TouchPhase::Ended, outside}},
         {ui::kControlEventTouchDown, ui::kControlEventTouchUpOutside}},
        {"out and back", {{TouchPhase::Began, inside}, {TouchPhase::Moved, outside}, {TouchPhase::Ended, inside}},
         {ui::kControlEventTouchDown, ui::kControlEventTouchUpInside}},
        {"cancelled", {{TouchPhase::Began, inside}, {TouchPhase::Cancelled, inside}},
         {ui::kControlEventTouchDown, ui::kControlEventTouchCancel}},
    };
    for (const auto& c : cases) {
        // The cases share one control and one list, so what the last case recorded has to go
        // first.
        events_.clear();
        for (const auto& [phase, p] : c.touches) {
            touch(phase, p);
            if (phase == TouchPhase::Began) {
                EXPECT_TRUE(control_->isHighlighted()) << c.what;
            } else if (phase == TouchPhase::Moved) {
                // The highlight follows the finger, while the final event depends on where the
                // touch ends: in "out and back" the highlight goes off at (300, 300), yet the
                // release at (120, 120) still counts as inside.
                EXPECT_EQ(control_->isHighlighted(), p == inside) << c.what;
            }
        }
        EXPECT_EQ(events_, c.events) << c.what;
        EXPECT_FALSE(control_->isHighlighted()) << c.what;
    }
    EXPECT_EQ(parent_->began, 0);  // a control keeps its touches
}

TEST_F(ControlTest, ADisabledControlSwallowsTouches) {
    control_->setEnabled(false);
    EXPECT_EQ(control_->state(), ui::kControlStateDisabled);
    // The disabled control still takes the touch, so it neither fires nor lets the touch fall
    // through to the view behind it.
    touch(TouchPhase::Began, {120, 120});
    touch(TouchPhase::Ended, {120, 120});
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(control_->isHighlighted());
    EXPECT_EQ(parent_->began, 0);
    EXPECT_EQ(parent_->ended, 0);
}

TEST_F(ControlTest, EnabledControlsKeepTheirTapsFromAParentsRecognizer) {
    int parentTaps = 0;
    parent_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++parentTaps; }));
    testsupport::tapAt({120, 120});
    EXPECT_EQ(parentTaps, 0);
    EXPECT_EQ(events_.back(), ui::kControlEventTouchUpInside);
    // Once disabled, the control gives up its claim on the tap and the parent's recognizer counts
    // it, even though the plain touches stay hidden from the parent.
    control_->setEnabled(false);
    testsupport::tapAt({120, 120});
    EXPECT_EQ(parentTaps, 1);
}

TEST_F(ControlTest, SendActionsRunsTheMatchingActionsInOrder) {
    std::vector<int> order;
    auto control = std::make_shared<Control>();
    control->addTarget([&](Control&) { order.push_back(1); }, ui::kControlEventTouchUpInside);
    control->addTarget([&](Control&) { order.push_back(2); }, ui::kControlEventValueChanged);
    control->addTarget([&](Control& c) {
        order.push_back(3);
        c.removeAllTargets();  // safe while the actions run
    }, ui::kControlEventTouchUpInside | ui::kControlEventValueChanged);
    // Actions 1 and 3 match and run in the order they were added; 2 listens for the other event.
    // Action 3 empties the list, so the second send below finds nothing and the order stays {1,
    // 3}.
    control->sendActions(ui::kControlEventTouchUpInside);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_FALSE(control->hasActions(ui::kControlEventValueChanged));
    control->sendActions(ui::kControlEventValueChanged);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // A null action is not kept, so the event still counts as having none.
    control->addTarget(nullptr, ui::kControlEventTouchUpInside);
    EXPECT_FALSE(control->hasActions(ui::kControlEventTouchUpInside));
}

TEST_F(ControlTest, StateCombinesTheFlags) {
    control_->setSelected(true);
    control_->setHighlighted(true);
    EXPECT_EQ(control_->state(), ui::kControlStateSelected | ui::kControlStateHighlighted);
    control_->setEnabled(false);  // ends a highlight
    EXPECT_EQ(control_->state(), ui::kControlStateSelected | ui::kControlStateDisabled);
}

}  // namespace

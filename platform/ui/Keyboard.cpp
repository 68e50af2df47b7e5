/*
 * Keeps one record, shared through the registry, of the keyboard that is up. show() places the
 * optional input and accessory views at the bottom of the responder's window, replaces the record
 * and posts the will-show notification; hide() reverses this, but only for the responder on
 * record. Both update the record before they post, so an observer that queries the keyboard sees
 * the new state. userInfo() packs the values that endFrame() and animationDuration() read back.
 */
#include "platform/ui/Keyboard.h"

#include "platform/base/Registry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// Weak references only: the record keeps no view alive, and isShown() turns false by itself once
// the responder is destroyed, even without a hide().
struct KeyboardState {
    std::weak_ptr<View> responder;
    std::weak_ptr<View> inputView;
    std::weak_ptr<View> accessoryView;
    Rect frame;
    bool shown = false;
};

KeyboardState& state() {
    return base::Registry::instance<KeyboardState>([] { return std::make_shared<KeyboardState>(); });
}

}  // namespace

void Keyboard::show(View& responder, const std::shared_ptr<View>& inputView,
                    const std::shared_ptr<View>& accessoryView) {
    KeyboardState& s = state();
    // A view passed again stays in its superview; only one being swapped out is removed.
    if (auto old = s.inputView.lock(); old && old != inputView) old->removeFromSuperview();
    if (auto old = s.accessoryView.lock(); old && old != accessoryView) old->removeFromSuperview();
    const Rect screen = Screen::bounds();
    Window* window = responder.window();
    // Without a window the screen gives the area; the given views are then recorded and counted in
    // the frame, but added nowhere.
    const Rect area = window ? window->bounds() : screen;
    const double keys = inputView ? inputView->height() : kSystemKeyboardHeight + Screen::safeAreaInsets().bottom;
    const double accessory = accessoryView ? accessoryView->height() : 0;
    // In an area from y 0 to 800 with a bottom inset of 34, the system keyboard takes 216 + 34 =
    // 250; a 44 high accessory makes the frame start at 506 and stand 294 high.
    const Rect frame{area.x(), area.maxY() - keys - accessory, area.width(), keys + accessory};
    if (inputView && window) {
        inputView->setFrame({area.x(), area.maxY() - keys, area.width(), keys});
        window->addSubview(inputView);
    }
    if (accessoryView && window) {
        accessoryView->setFrame({area.x(), frame.y(), area.width(), accessory});
        window->addSubview(accessoryView);
    }
    s.responder = responder.weak_from_this();
    s.inputView = inputView;
    s.accessoryView = accessoryView;
    s.frame = frame;
    s.shown = true;
    base::NotificationCenter::defaultCenter().post(kKeyboardWillShowNotification, userInfo(frame, kAnimationDuration));
}

void Keyboard::hide(View& responder) {
    KeyboardState& s = state();
    // When editing has moved on and another responder has called show(), a late hide() from the
    // earlier one must not take down the new keyboard.
    if (!s.shown || s.responder.lock().get() != &responder) return;
    if (auto input = s.inputView.lock()) input->removeFromSuperview();
    if (auto accessory = s.accessoryView.lock()) accessory->removeFromSuperview();
    // The end frame is the shown one moved down by its own height (506 + 294 = 800), so it has to
    // be worked out before the record is reset.
    const Rect end = s.frame.offsetBy(0, s.frame.height());
    s = KeyboardState{};
    base::NotificationCenter::defaultCenter().post(kKeyboardWillHideNotification, userInfo(end, kAnimationDuration));
}

std::shared_ptr<View> Keyboard::shownInputView() { return state().inputView.lock(); }

std::shared_ptr<View> Keyboard::shownAccessoryView() { return state().accessoryView.lock(); }

bool Keyboard::isShown() { return state().shown && !state().responder.expired(); }

base::Value Keyboard::userInfo(Rect endFrame, double duration) {
    return base::Value{{"frameEnd",
                        {{"x", endFrame.x()}, {"y", endFrame.y()}, {"width", endFrame.width()}, {"height", endFrame.height()}}},
                       {"animationDuration", duration}};
}

Rect Keyboard::endFrame(const base::Notification& notification) {
    const base::Value& info = notification.userInfo;
    // A notification without a frame object reads as an empty rectangle.
    if (!info.is_object() || !info.contains("frameEnd") || !info["frameEnd"].is_object()) return {};
    const base::Value& f = info["frameEnd"];
    return {f.value("x", 0.0), f.value("y", 0.0), f.value("width", 0.0), f.value("height", 0.0)};
}

double Keyboard::animationDuration(const base::Notification& notification) {
    const base::Value& info = notification.userInfo;
    return info.is_object() ? info.value("animationDuration", 0.0) : 0.0;
}

}  // namespace ui

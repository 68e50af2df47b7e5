#include "platform/ui/Keyboard.h"

#include "platform/base/Registry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

struct KeyboardState {
    std::weak_ptr<View> responder;
    std::weak_ptr<View> inputView;
    Rect frame;
    bool shown = false;
};

KeyboardState& state() {
    return base::Registry::instance<KeyboardState>([] { return std::make_shared<KeyboardState>(); });
}

}  // namespace

void Keyboard::show(View& responder, const std::shared_ptr<View>& inputView) {
    KeyboardState& s = state();
    if (auto old = s.inputView.lock(); old && old != inputView) old->removeFromSuperview();
    const Rect screen = Screen::bounds();
    Window* window = responder.window();
    const Rect area = window ? window->bounds() : screen;
    const double height =
        inputView ? inputView->height() : kSystemKeyboardHeight + Screen::safeAreaInsets().bottom;
    const Rect frame{area.x(), area.maxY() - height, area.width(), height};
    if (inputView && window) {
        inputView->setFrame(frame);
        window->addSubview(inputView);
    }
    s.responder = responder.weak_from_this();
    s.inputView = inputView;
    s.frame = frame;
    s.shown = true;
    base::NotificationCenter::defaultCenter().post(kKeyboardWillShowNotification, userInfo(frame, kAnimationDuration));
}

void Keyboard::hide(View& responder) {
    KeyboardState& s = state();
    if (!s.shown || s.responder.lock().get() != &responder) return;
    if (auto input = s.inputView.lock()) input->removeFromSuperview();
    const Rect end = s.frame.offsetBy(0, s.frame.height());
    s = KeyboardState{};
    base::NotificationCenter::defaultCenter().post(kKeyboardWillHideNotification, userInfo(end, kAnimationDuration));
}

std::shared_ptr<View> Keyboard::shownInputView() { return state().inputView.lock(); }

bool Keyboard::isShown() { return state().shown && !state().responder.expired(); }

base::Value Keyboard::userInfo(Rect endFrame, double duration) {
    return base::Value{{"frameEnd",
                        {{"x", endFrame.x()}, {"y", endFrame.y()}, {"width", endFrame.width()}, {"height", endFrame.height()}}},
                       {"animationDuration", duration}};
}

Rect Keyboard::endFrame(const base::Notification& notification) {
    const base::Value& info = notification.userInfo;
    if (!info.is_object() || !info.contains("frameEnd") || !info["frameEnd"].is_object()) return {};
    const base::Value& f = info["frameEnd"];
    return {f.value("x", 0.0), f.value("y", 0.0), f.value("width", 0.0), f.value("height", 0.0)};
}

double Keyboard::animationDuration(const base::Notification& notification) {
    const base::Value& info = notification.userInfo;
    return info.is_object() ? info.value("animationDuration", 0.0) : 0.0;
}

}  // namespace ui

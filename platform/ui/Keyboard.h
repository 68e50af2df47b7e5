#pragma once

#include <memory>

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Geometry.h"

namespace ui {

class View;

// Posted on the default centre when a keyboard is about to come up (or to change,
// when the editing view swaps its input view) and when it is about to go down.
// The user info carries the keyboard's end frame in screen coordinates and the
// duration of its animation; read them with Keyboard::endFrame() and
// Keyboard::animationDuration().
inline constexpr char kKeyboardWillShowNotification[] = "KeyboardWillShow";
inline constexpr char kKeyboardWillHideNotification[] = "KeyboardWillHide";

// The on-screen keyboard of the view being edited. The desktop's system keyboard
// is the physical one, so it takes the phone's place without drawing: its frame
// is the phone keyboard's height (plus the screen's bottom safe-area inset) at the
// bottom of the screen. An input view given in its place is shown there instead,
// as tall as its own frame and as wide as the window, above the window's other
// views. An input accessory view (a toolbar the editing view brings) sits on top
// of the keyboard, as wide as the window and as tall as its own frame; the
// keyboard's frame in the notifications includes it. Main thread.
class Keyboard {
public:
    static constexpr double kSystemKeyboardHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    // Brings the keyboard up for responder: inputView when given, else the system
    // keyboard, with accessoryView on top when given. Posts
    // kKeyboardWillShowNotification.
    static void show(View& responder, const std::shared_ptr<View>& inputView,
                     const std::shared_ptr<View>& accessoryView = nullptr);
    // Takes the keyboard down when responder brought it up. Posts
    // kKeyboardWillHideNotification.
    static void hide(View& responder);
    // The input view shown now, none for the system keyboard or none at all.
    static std::shared_ptr<View> shownInputView();
    // The accessory view shown now, if any.
    static std::shared_ptr<View> shownAccessoryView();
    static bool isShown();

    static base::Value userInfo(Rect endFrame, double duration);
    static Rect endFrame(const base::Notification& notification);
    static double animationDuration(const base::Notification& notification);
};

}  // namespace ui

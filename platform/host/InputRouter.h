#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkEventMotion GdkEventMotion;
typedef struct _GdkEventScroll GdkEventScroll;
typedef struct _GtkIMContext GtkIMContext;
typedef struct _GtkWidget GtkWidget;
typedef union _GdkEvent GdkEvent;

namespace ui {
class View;
}  // namespace ui

namespace host {

class PagePlacer;

// Turns the window's mouse and keys into touches and typing. A press goes to the
// page when the frontmost view under the pointer is a web view shown in the window;
// else it becomes a touch of the ui windows (ui::Window::routeTouch). The pointer's
// later motions and its release follow the press to the same side. Over a page,
// plain motions (hover) and the scroll wheel go to the page as well.
//
// Keys go to the first responder when it takes typing (ui::KeyInput: text through
// the input method, Backspace as deleteBackward, Return as "\n"); otherwise they are
// left to GTK, which gives them to the focused page, unless native views cover all
// of that page (PagePlacer::takesKeys): then they reach nothing, as taps there do.
// A press on a page ends native editing, as a tap on a web page does on the phone.
class InputRouter {
public:
    // changed runs after input reached the ui windows (they may need repainting).
    InputRouter(const PagePlacer& pages, GtkWidget* toplevel, std::function<void()> changed);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // The view a press at a screen point reaches: the deepest view that takes
    // touches there in the frontmost window that has one (a web view: the press goes
    // to its page); nullptr when no window takes it.
    static std::shared_ptr<ui::View> viewAt(ui::Point screenPoint);

    // Each returns true when the event was used. Coordinates are screen points (the
    // events of a surface that covers the whole window).
    bool buttonEvent(GdkEventButton* event);
    bool motionEvent(GdkEventMotion* event);
    bool scrollEvent(GdkEventScroll* event);
    // false: not for a native view; GTK then hands the key to the focused widget.
    bool keyEvent(GdkEventKey* event);

private:
    // Sends a copy of event to page, in the page's coordinates.
    static void forward(GdkEvent* event, GtkWidget* page);
    static void committed(GtkIMContext* context, const char* text, void* data);
    void releasePageGrab();

    const PagePlacer& pages_;
    GtkWidget* toplevel_;
    std::function<void()> changed_;
    GtkIMContext* inputMethod_ = nullptr;
    GtkWidget* pageGrab_ = nullptr;  // the page that took the press (a reference is held)
    bool touching_ = false;          // a press went to the ui windows and is not released yet
    bool inputMethodFocused_ = false;
};

}  // namespace host

/*
 * Sorts the window's pointer and key events between the web pages and the native ui windows. A
 * press picks the side and records it in pageGrab_ or touching_, of which at most one is set at a
 * time; motion and release look at these before they ask what lies under the pointer, so a drag
 * stays with the side it began on. Keys follow the first responder instead: typed text passes
 * through the input method and comes back in committed(), possibly after keyEvent() has returned.
 */
#include "platform/host/InputRouter.h"

#include <gtk/gtk.h>

#include "platform/host/PagePlacer.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"

namespace host {
namespace {

// Ends native editing (the editing views announce their end to their delegates).
void resignNativeResponder() {
    auto responder = ui::View::currentFirstResponder();
    if (!responder) return;
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) {
        field->resignFirstResponder();
    } else if (auto text = std::dynamic_pointer_cast<ui::TextView>(responder)) {
        text->resignFirstResponder();
    } else {
        responder->resignFirstResponder();
    }
}

}  // namespace

InputRouter::InputRouter(const PagePlacer& pages, GtkWidget* toplevel, std::function<void()> changed)
    : pages_(pages), toplevel_(toplevel), changed_(std::move(changed)), inputMethod_(gtk_im_multicontext_new()) {
    g_signal_connect(inputMethod_, "commit", G_CALLBACK(committed), this);
}

InputRouter::~InputRouter() {
    releasePageGrab();
    // The context can outlive this object if something else holds a reference, so the handler
    // carrying this must go before our reference does.
    g_signal_handlers_disconnect_by_data(inputMethod_, this);
    gtk_im_context_set_client_window(inputMethod_, nullptr);
    g_object_unref(inputMethod_);
}

std::shared_ptr<ui::View> InputRouter::viewAt(ui::Point screenPoint) {
    // Front to back, as ui::Window::routeTouch offers a touch to the windows.
    const auto windows = ui::Window::windows();
    // The list runs back to front, hence the reverse walk; a window without a hit lets the one
    // behind it try.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const auto& window = *it;
        const ui::Point windowPoint = window->fromScreen(screenPoint);
        if (auto hit = window->hitTest(window->convertPointFromView(windowPoint, nullptr))) return hit;
    }
    return nullptr;
}

bool InputRouter::buttonEvent(GdkEventButton* event) {
    const ui::Point point{event->x, event->y};
    auto* raw = reinterpret_cast<GdkEvent*>(event);
    if (event->type == GDK_BUTTON_RELEASE) {
        if (pageGrab_) {
            // Forwarded before the grab is dropped, since the grab's reference keeps the widget
            // alive for this call.
            forward(raw, pageGrab_);
            releasePageGrab();
            return true;
        }
        if (touching_ && event->button == GDK_BUTTON_PRIMARY) {
            touching_ = false;
            ui::Window::routeTouch(ui::TouchPhase::Ended, point);
            changed_();
            return true;
        }
        return false;
    }
    // A press (single, double or triple).
    if (pageGrab_) {  // a further press while a page holds the pointer
        forward(raw, pageGrab_);
        return true;
    }
    // Used up here so that it cannot start a page grab in the middle of a touch.
    if (touching_) return true;  // another button while a finger is down
    if (web::WebKitEngine* page = pages_.pageAt(point)) {
        // Once no typing view is first responder, keyEvent() leaves the following keys to the page
        // focused below.
        resignNativeResponder();
        pageGrab_ = GTK_WIDGET(g_object_ref(page->widget()));
        gtk_widget_grab_focus(pageGrab_);
        forward(raw, pageGrab_);
        changed_();
        return true;
    }
    // GTK reports a double click as press, release, press, double press, release: the plain
    // presses already make two touches, so the extra event must not begin a third.
    if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return false;
    // When no window takes the touch this stays false, and later motions are treated as hover.
    touching_ = ui::Window::routeTouch(ui::TouchPhase::Began, point);
    changed_();
    return touching_;
}

bool InputRouter::motionEvent(GdkEventMotion* event) {
    const ui::Point point{event->x, event->y};
    auto* raw = reinterpret_cast<GdkEvent*>(event);
    if (pageGrab_) {
        forward(raw, pageGrab_);
        return true;
    }
    if (touching_) {
        ui::Window::routeTouch(ui::TouchPhase::Moved, point);
        changed_();
        return true;
    }
    if (web::WebKitEngine* page = pages_.pageAt(point)) {
        forward(raw, page->widget());
        return true;
    }
    return false;
}

bool InputRouter::scrollEvent(GdkEventScroll* event) {
    web::WebKitEngine* page = pages_.pageAt({event->x, event->y});
    if (!page) return false;
    forward(reinterpret_cast<GdkEvent*>(event), page->widget());
    return true;
}

bool InputRouter::keyEvent(GdkEventKey* event) {
    // Holding the shared pointer keeps the view alive while target, a raw pointer into it, handles
    // the key.
    const std::shared_ptr<ui::View> responder = ui::View::currentFirstResponder();
    auto* target = dynamic_cast<ui::KeyInput*>(responder.get());
    if (!target) {
        if (inputMethodFocused_) {
            gtk_im_context_focus_out(inputMethod_);
            inputMethodFocused_ = false;
        }
        // A page covered by native views (the play-time limit, the login window)
        // gets no keys, as it gets no taps: the key is used up here.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(toplevel_));
        // True swallows the key; with no focused widget, or one that may take keys, GTK goes on
        // with it.
        return focus && !pages_.takesKeys(focus);
    }
    if (!inputMethodFocused_) {
        // Set here and not in the constructor, because a widget has no GdkWindow until it is
        // realized.
        gtk_im_context_set_client_window(inputMethod_, gtk_widget_get_window(toplevel_));
        gtk_im_context_focus_in(inputMethod_);
        inputMethodFocused_ = true;
    }
    if (event->type == GDK_KEY_PRESS) {
        switch (event->keyval) {
            case GDK_KEY_BackSpace:
                target->deleteBackward();
                changed_();
                return true;
            case GDK_KEY_Return:
            case GDK_KEY_KP_Enter:
            case GDK_KEY_ISO_Enter:
                target->insertText("\n");
                changed_();
                return true;
            default:
                break;
        }
    }
    // The result is ignored: even a key the input method declines counts as used, so Tab, for
    // instance, does not move GTK's focus during native typing.
    gtk_im_context_filter_keypress(inputMethod_, event);
    return true;
}

void InputRouter::committed(GtkIMContext*, const char* text, void* data) {
    auto* self = static_cast<InputRouter*>(data);
    // Looked up afresh, as the responder may have changed since the key was pressed; without one
    // that takes typing, the text is dropped.
    const std::shared_ptr<ui::View> responder = ui::View::currentFirstResponder();
    if (auto* target = dynamic_cast<ui::KeyInput*>(responder.get()); target && text && *text) {
        target->insertText(text);
        self->changed_();
    }
}

void InputRouter::forward(GdkEvent* event, GtkWidget* page) {
    GdkWindow* window = gtk_widget_get_window(page);
    if (!window || !gtk_widget_get_visible(page)) return;
    GtkAllocation place;
    gtk_widget_get_allocation(page, &place);
    GdkEvent* copy = gdk_event_copy(event);
    // The copy holds its own reference to its window and gdk_event_free() releases whichever
    // window is there, so the old one is released and the new one referenced.
    if (copy->any.window) g_object_unref(copy->any.window);
    copy->any.window = GDK_WINDOW(g_object_ref(window));
    // Moves the point from the surface's origin to the page's: with the page placed at (0, 64), a
    // press at (100, 200) arrives as (100, 136).
    switch (copy->type) {
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
            copy->button.x -= place.x;
            copy->button.y -= place.y;
            break;
        case GDK_MOTION_NOTIFY:
            copy->motion.x -= place.x;
            copy->motion.y -= place.y;
            break;
        case GDK_SCROLL:
            copy->scroll.x -= place.x;
            copy->scroll.y -= place.y;
            break;
        default:
            break;
    }
    gtk_widget_event(page, copy);
    gdk_event_free(copy);
}

void InputRouter::releasePageGrab() {
    if (!pageGrab_) return;
    g_object_unref(pageGrab_);
    pageGrab_ = nullptr;
}

}  // namespace host

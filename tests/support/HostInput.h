#pragma once

#include <gtk/gtk.h>

#include "platform/host/HostWindow.h"
#include "platform/ui/Geometry.h"

namespace testsupport {

// Mouse input for a host::HostWindow as GTK delivers it, sent through the window's
// input routing: for the window tests and the window's benchmarks. Main thread.
class HostInput {
public:
    // A press or release of the first button at a point of the window.
    static void button(host::HostWindow& window, GdkEventType type, ui::Point point) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window.widget())));
        event->button.x = point.x;
        event->button.y = point.y;
        event->button.button = GDK_BUTTON_PRIMARY;
        event->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, pointer());
        window.input().buttonEvent(&event->button);
        gdk_event_free(event);
    }

    // A motion of the pointer to a point of the window, the first button held.
    static void drag(host::HostWindow& window, ui::Point point) {
        GdkEvent* event = gdk_event_new(GDK_MOTION_NOTIFY);
        event->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window.widget())));
        event->motion.x = point.x;
        event->motion.y = point.y;
        event->motion.state = GDK_BUTTON1_MASK;
        event->motion.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, pointer());
        window.input().motionEvent(&event->motion);
        gdk_event_free(event);
    }

private:
    static GdkDevice* pointer() {
        return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    }
};

}  // namespace testsupport

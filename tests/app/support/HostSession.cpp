/*
 * Runs the platform layer in a real GTK window with the WebKit engine, so that tests can click,
 * type and take screenshots. open installs the process-wide hooks and close takes the window and
 * its observers down again; in between, nothing moves unless runUntil or runFor turns the main
 * loop.
 */
#include "tests/app/support/HostSession.h"

#include <gtk/gtk.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/base/Dispatch.h"
#include "platform/host/HostDispatcher.h"
#include "platform/host/HostWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/UiTest.h"

namespace testsupport {

HostSession::HostSession() : dispatcher_(std::make_shared<host::HostDispatcher>()) {}

HostSession::~HostSession() { close(); }

// Returns false before anything is installed when no display can be opened, and close then has
// nothing to undo.
bool HostSession::open(const host::DeviceProfile& profile) {
    if (!openTestDisplay()) return false;
    base::Dispatch::install(dispatcher_);
    web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
    profile.install();
    window_ = std::make_unique<host::HostWindow>(profile);
    // Both observers use window_, so they are set only after it exists.
    dispatcher_->setBlockObserver([this] { window_->setNeedsDisplay(); });
    web::WebKitEngine::setActivityObserver([this] { window_->setNeedsDisplay(); });
    window_->show();
    return true;
}

void HostSession::close() {
    // Makes a second close, such as the destructor's, do nothing.
    if (!window_) return;
    ui::Application::shared().reset();
    ui::Window::resetAll();
    // Lets work left by the teardown run while the window and its observers still exist.
    runFor(0.2);
    web::WebKitEngine::setActivityObserver(nullptr);
    dispatcher_->setBlockObserver(nullptr);
    window_.reset();
    web::EngineFactory::setMaker(nullptr);
}

// The condition is tested before the clock, so one that already holds succeeds even with zero
// seconds.
bool HostSession::runUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps only when no event was pending, which avoids a busy loop.
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void HostSession::runFor(double seconds) {
    runUntil([] { return false; }, seconds);
}

bool HostSession::screenshot(const std::string& name) {
    if (!window_) return false;
    // Shared with the callback, which may still write to it after the ten-second wait has given
    // up.
    auto written = std::make_shared<std::optional<bool>>();
    window_->screenshot(screenshotDir() / (name + ".png"), [written](bool ok) { *written = ok; });
    runUntil([written] { return written->has_value(); }, 10);
    return written->value_or(false);
}

void HostSession::pressKey(unsigned keyval) {
    if (!window_) return;
    GdkDisplay* display = gdk_display_get_default();
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    // gdk_event_free releases the event's window, so the event needs its own reference.
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_->widget())));
    event->key.keyval = keyval;
    event->key.time = GDK_CURRENT_TIME;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // Without a key for this value the hardware code stays zero.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0) {
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    }
    g_free(keys);
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void HostSession::click(double x, double y) {
    if (!window_) return;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_->widget())));
        event->button.x = x;
        event->button.y = y;
        event->button.button = GDK_BUTTON_PRIMARY;
        event->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, pointer);
        // Goes straight to the window's input handler, whereas pressKey sends its event through
        // GTK.
        window_->input().buttonEvent(&event->button);
        gdk_event_free(event);
    }
}

void HostSession::focusPage(web::WebKitEngine& page) { gtk_widget_grab_focus(page.widget()); }

}  // namespace testsupport

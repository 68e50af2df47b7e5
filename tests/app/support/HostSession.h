#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host/DeviceProfile.h"

namespace host {
class HostDispatcher;
class HostWindow;
}  // namespace host

namespace web {
class WebKitEngine;
}  // namespace web

namespace testsupport {

// The real host for a gui test: a GTK window of a device profile, the GLib loop as
// the dispatcher and the WebKit engine for web views, for as long as the session
// is open. Tests run it with runUntil() and photograph it with screenshot().
class HostSession {
public:
    HostSession();
    ~HostSession();

    // Installs the profile and shows the window; false when there is no display.
    bool open(const host::DeviceProfile& profile);
    // Lets the windows go and puts the engine and dispatcher back (also done by the
    // destructor).
    void close();

    // Runs the loop until done() or seconds of real time pass.
    bool runUntil(const std::function<bool()>& done, double seconds);
    void runFor(double seconds);
    // Writes the window as screenshotDir()/name.png; true once written.
    bool screenshot(const std::string& name);
    // A key press as GTK delivers it to the window: the window's own handler first,
    // then the focused widget (a page, when it has the focus).
    void pressKey(unsigned keyval);
    // A mouse click at a screen point, through the window's input routing.
    void click(double x, double y);
    // Gives a page's widget the keyboard focus, as a click on the page does.
    static void focusPage(web::WebKitEngine& page);

private:
    std::shared_ptr<host::HostDispatcher> dispatcher_;
    std::unique_ptr<host::HostWindow> window_;
};

}  // namespace testsupport

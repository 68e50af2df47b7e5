#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace host {

class HostWindow;

// The real-window check: whether the window the X server shows is the picture of
// the screenshot the host wrote of it. The repaint check compares our own pictures
// with each other; this one looks at what the player sees, the page widgets' own
// drawing included. Before a screenshot it grabs the toplevel's X window, as a
// screen grab would, every kGrabInterval until two grabs in a row are the same (the
// window has settled) or kSettleSeconds have passed; after it, it grabs the window
// again and compares it with the screenshot. A screenshot whose picture moves on its
// own (a spinner, a turning wheel, falling coins, a count-down) is instead watched
// for all of kSettleSeconds after it is taken, and each grab is compared with the
// screenshot's pages under the native views as the host drew them for that grab
// (HostWindow::pictureShown). A channel may differ by kTolerance
// levels, and only squares of kBlock pixels count: the page's snapshot and its
// drawing in the window round colours a few levels apart and anti-alias the page's
// curved and fractional edges apart along lines a pixel or two wide, while a patch
// of the wrong paint is wider and differs by far more (the game page's dark blue
// from black by 40 levels). The window must show as many pixels as the screenshot
// holds: its scale (GDK_SCALE) must be the screenshot's. The host runs it after each
// screenshot of the demo walk when GAMEHOST_WINDOW_CHECK is set. Main thread.
class WindowCheck {
public:
    static constexpr double kGrabInterval = 0.05;
    static constexpr double kSettleSeconds = 2;
    static constexpr int kTolerance = 16;
    static constexpr int kBlock = 3;

    static bool enabledFromEnvironment();

    explicit WindowCheck(HostWindow& window) : window_(window) {}
    // Writes the window's screenshot to the PNG at path (HostWindow::screenshot) and
    // compares the window on screen with it; movingBecause is the reason the walk
    // gave for a picture that moves on its own, else empty. done gets whether the
    // PNG was written and an empty text when the window shows it, else where they
    // differ (in points and pixels) with the first differing pixel on screen and in
    // the picture it should show; the grab that differs is then written beside the
    // screenshot (NAME.window.png).
    void screenshot(const std::string& path, const std::string& movingBecause,
                    std::function<void(bool written, std::string difference)> done);

    // The toplevel window as the X server shows it now, opaque ARGB at the window's
    // scale; nullptr when it cannot be read. The caller owns it.
    static cairo_surface_t* grab(GtkWidget* toplevel);
    // Where a grab differs from the picture it should show (named so in the text),
    // as compare reports it; empty when it does not. Both are opaque ARGB32 images
    // of one size; scale is their pixels per point.
    static std::string difference(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                  const std::string& pictureName);

private:
    struct Watch;
    // Runs done once the window has settled, or kSettleSeconds from now.
    void settle(std::function<void()> done);
    void compare(const std::string& path, bool moving, std::function<void(std::string difference)> done);
    // The window as the X server shows it now, opaque ARGB at the window's scale;
    // nullptr when it cannot be read.
    cairo_surface_t* grab() const;
    void next(std::shared_ptr<Watch> watch);
    void settleFrom(std::shared_ptr<cairo_surface_t> last, double deadline, std::function<void()> done);
    void finish(Watch& watch, std::string found);

    HostWindow& window_;
};

}  // namespace host

#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/ImageDifference.h"
#include "platform/host/GrabSeries.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkFrameClock GdkFrameClock;

namespace host {

class HostWindow;

// The real-window check: whether the window the X server shows is the picture of
// the screenshot the host wrote of it. The repaint check compares our own pictures
// with each other; this one looks at what the player sees, the page widgets' own
// drawing included.
//
// Every grab of the toplevel's X window is taken in the after-paint phase of one of
// the window's frames, so it holds all that the host has drawn, and it is compared
// with the screenshot and, where they differ, with the host's picture of that same
// frame (HostWindow::pictureShown; a reply may have changed the screen since). The
// grabs go on until they come to a verdict (GrabSeries): a still picture passes
// once the window shows it, and fails when it has not within
// GrabSeries::kShowSeconds (a page's frame comes late from its web process on a
// busy machine); a picture that moves on its own (a spinner, a turning wheel,
// falling coins) is watched for GrabSeries::kMovingSeconds after it is taken, each
// grab compared with the host's picture of its frame, and fails on a difference
// the window keeps showing. A channel may differ by kTolerance levels, and only
// squares of kBlock pixels count: the page's snapshot and its drawing in the window
// round colours a few levels apart and anti-alias the page's curved and fractional
// edges apart along lines a pixel or two wide, while a patch of the wrong paint is
// wider and differs by far more (the game page's dark blue from black by 40
// levels). The window must show as many pixels as a screenshot it is compared with
// holds: its scale (GDK_SCALE) must be the screenshot's.
//
// The host knows a page by its snapshots, each of one moment: a page that animates
// by itself (a CSS animation, a script that draws on a timer) shows frames in the
// window that no snapshot holds, so the check does not apply to it, still or
// moving; a difference found where a page shows says so. No page of the demo's
// walks animates.
//
// Between the screenshots it can watch the window (watch()): every kWatchInterval
// it looks for pure black over a shown page where the host's picture of that frame
// is not black (a page part the page widget left undrawn, a page shown before its
// first frame). Black seen in one grab counts when the next grab, compared with the
// pages' fresh snapshots, shows it too.
//
// Its waits are in real time, not on the application's clock, which the host holds
// while a screenshot is taken (HostDispatcher::holdClock). The host runs it for the
// screenshots and between the steps of the demo walk when GAMEHOST_WINDOW_CHECK is
// set. Main thread.
class WindowCheck {
public:
    static constexpr double kGrabInterval = 0.05;
    static constexpr double kWatchInterval = 0.25;
    static constexpr int kTolerance = 16;
    static constexpr int kBlock = 3;

    static bool enabledFromEnvironment();

    explicit WindowCheck(HostWindow& window);
    ~WindowCheck();
    WindowCheck(const WindowCheck&) = delete;
    WindowCheck& operator=(const WindowCheck&) = delete;

    // Writes the window's screenshot to the PNG at path (HostWindow::screenshot) and
    // compares the window on screen with it; movingBecause is the reason the walk
    // gave for a picture that moves on its own, else empty. written (if any) runs
    // once the PNG is written, before the window is compared with it. done gets
    // whether the PNG was written and an empty text when the window shows it, else
    // where they differ (in points and pixels) with the first differing pixel on
    // screen and in the picture it should show; the grab that differs is then
    // written beside the screenshot (NAME.window.png).
    void screenshot(const std::string& path, const std::string& movingBecause, std::function<void()> written,
                    std::function<void(bool written, std::string difference)> done);
    // Watches the window from now on, while no screenshot is being checked, until
    // it finds black over a page: found then gets where, with the pixel on screen
    // and in the host's picture, and the time on the application's clock
    // (base::Dispatch) of the grab that first showed it; the grab is written to
    // grabPath.
    void watch(std::string grabPath, std::function<void(std::string found, double seenAt)> found);

    // The toplevel window as the X server shows it now, opaque ARGB at the window's
    // scale; nullptr when it cannot be read. The caller owns it.
    static cairo_surface_t* grab(GtkWidget* toplevel);
    // Where a grab differs from the picture it should show (named so in the text),
    // within kTolerance in squares of kBlock; empty when it does not. Both are
    // opaque ARGB32 images of one size; scale is their pixels per point.
    static std::string difference(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                  const std::string& pictureName);
    // Where a grab shows pure black within the areas (pixels), in squares of kBlock,
    // while the picture is more than kTolerance levels from black there; empty when
    // it does not.
    static std::string blackness(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                 const std::vector<gfx::ImageDifference::Box>& within);

private:
    using Image = std::shared_ptr<cairo_surface_t>;
    using Found = GrabSeries::Found;
    struct Check;
    struct Watching;

    static std::optional<Found> findDifference(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                               const std::string& pictureName);
    // makePicture is asked for the picture only where the grab shows pure black.
    static std::optional<Found> findBlackness(cairo_surface_t* grab, const std::function<Image()>& makePicture,
                                              int scale, const std::vector<gfx::ImageDifference::Box>& within);
    static void afterPaint(GdkFrameClock* clock, void* self);

    // Runs then in the after-paint phase of the window's next frame, which it asks for.
    void atNextFrame(std::function<void()> then);
    // Runs then on the main loop after seconds of real time, unless the check has gone.
    void after(double seconds, std::function<void()> then);
    void compare(const std::string& path, bool moving, std::function<void(std::string difference)> done);
    void look(std::shared_ptr<Check> check);
    void finish(Check& check, GrabSeries::Verdict verdict);
    void watchAfter(double seconds);
    void watchLook();
    Image grabNow() const;
    int scale() const;

    HostWindow& window_;
    std::vector<std::function<void()>> atNextFrame_;
    GdkFrameClock* clock_ = nullptr;  // the window's (a reference held), once a frame was asked for
    unsigned long afterPaintHandler_ = 0;
    bool checking_ = false;  // a screenshot is being checked
    std::shared_ptr<Watching> watching_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host

#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/gfx/ImageDifference.h"
#include "platform/gfx/RepaintCheck.h"
#include "platform/gfx/ScreenCanvas.h"
#include "platform/host/DeviceProfile.h"
#include "platform/host/InputRouter.h"
#include "platform/host/PagePlacer.h"
#include "platform/host/WindowActivity.h"

typedef struct _GtkWidget GtkWidget;

namespace host {

// The desktop window that stands for the phone's screen: a GTK window of the
// profile's size in points (one screen pixel per point). Its base layer holds the
// pages of the web views (host::PagePlacer); above it, a transparent surface shows
// every visible ui window, painted with gfx::Painter into an offscreen image where
// each shown web view leaves a hole, so the page underneath shows through. The
// window takes the mouse and keys (host::InputRouter).
//
// Painting only what changed: views mark the screen areas whose painting changed
// (ui::DirtyRegion), and a frame repaints the union of those areas and nothing
// else; the layer under the pages is repainted only where a marked area meets a
// native view lying under a page with a transparent background. A marked area asks
// for a frame on the next tick of the window's frame clock (about 60 per second),
// whose drawing follows in the same cycle, so a slow frame cannot keep the window
// from being drawn; setNeedsDisplay() asks for one
// too, to lay out and place the pages (the host calls it after each block of the
// main queue and each engine report). Ticks go on while an animation runs where
// it can show, each frame marking what the animations repaint; a frame that only
// animations asked for lays nothing out and leaves the pages where they are
// (animations move what is painted, not the views). Input repaints the whole screen:
// it may change highlights, carets and scroll indicators. The window's focus and
// visibility move the application between foreground and background
// (host::WindowActivity). A frame shows one moment (ui::FrameTime) throughout.
// With GAMEHOST_REPAINT_CHECK set, every frame ends with the repaint check
// (gfx::RepaintCheck) of both pictures: stale paint is logged with the views where
// it lies, and ends the run (kStalePaintStatus) unless the check only reports. Main
// thread.
class HostWindow {
public:
    // The exit status of a run that the repaint check ends.
    static constexpr int kStalePaintStatus = 3;

    explicit HostWindow(const DeviceProfile& profile);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void show();
    GtkWidget* widget() const { return window_; }
    const DeviceProfile& profile() const { return profile_; }
    InputRouter& input() { return input_; }

    void setNeedsDisplay();
    // Lays the windows out, places the pages and repaints the native views now.
    void updateNow();
    // Writes a PNG of the whole screen at the profile's scale, drawn offscreen: a
    // fresh snapshot of each shown page first, then the views painted over them as
    // on screen. done(ok) runs on the main loop.
    void screenshot(const std::filesystem::path& path, std::function<void(bool)> done);
    // The picture the window shows between two frames, as the host drew it: black,
    // the views behind pages with a transparent background, each shown page as its
    // last snapshot (taken by screenshot()) over its background (all it shows before
    // its first frame), the native views over them; opaque ARGB
    // at the window's scale. The caller owns it.
    cairo_surface_t* pictureShown() const;
    // The pages shown now, back to front.
    std::vector<web::WebKitEngine*> shownPages() const { return pages_.shownPages(); }
    // Whether a shown page shows through the native views anywhere within the
    // window's pixels (at its scale), as the window draws it.
    bool showsPageWithin(const gfx::ImageDifference::Box& pixels) const;
    // Runs when the window's close button is pressed (the window stays until its
    // owner destroys it).
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

private:
    struct Signals;
    friend struct Signals;

    void scheduleTick();
    // One frame: layout and pages when the views changed, the marked areas of the
    // native views; returns whether to keep ticking.
    bool frame(bool changed);
    // Repaints the native views in areas; where they meet the native views under a
    // page with a transparent background, also the layer under the pages.
    void renderNativeViews(const std::vector<ui::Rect>& areas);
    // Repaints the visible windows into canvas within areas (screen points) and
    // has the widget draw what changed.
    void paintWindows(gfx::ScreenCanvas& canvas, const std::vector<ui::Rect>& areas, GtkWidget* widget);
    // The repaint check of both pictures after a frame.
    void checkRepaint();

    DeviceProfile profile_;
    GtkWidget* window_ = nullptr;
    GtkWidget* base_ = nullptr;     // GtkFixed holding the pages
    GtkWidget* surface_ = nullptr;  // GtkDrawingArea above it, painting the native views
    PagePlacer pages_;
    InputRouter input_;
    WindowActivity activity_;
    gfx::ScreenCanvas painted_;            // the native views
    gfx::ScreenCanvas underPages_;         // the views behind transparent pages, when one shows
    std::vector<ui::Rect> lastUnderPages_;  // where native views lay under pages last frame
    gfx::RepaintCheck::Mode check_ = gfx::RepaintCheck::modeFromEnvironment();
    unsigned tick_ = 0;                   // the window's frame-clock callback, 0 when idle
    bool dirty_ = true;
    bool animating_ = false;
    std::function<void()> closeHandler_;
};

}  // namespace host

#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>

#include "platform/host/DeviceProfile.h"
#include "platform/host/InputRouter.h"
#include "platform/host/PagePlacer.h"

typedef struct _GtkWidget GtkWidget;

namespace host {

// The desktop window that stands for the phone's screen: a GTK window of the
// profile's size in points (one screen pixel per point). Its base layer holds the
// pages of the web views (host::PagePlacer); above it, a transparent surface shows
// every visible ui window, painted with gfx::Painter into an offscreen image where
// each shown web view leaves a hole, so the page underneath shows through. The
// window takes the mouse and keys (host::InputRouter).
//
// Repainting is cheap when nothing changes: setNeedsDisplay() asks for one frame on
// the next tick (about 60 per second), and ticks go on only while a layer
// animation runs. The host calls it after each block of the main queue, after each
// engine report and after input. Main thread.
class HostWindow {
public:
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
    // Runs when the window's close button is pressed (the window stays until its
    // owner destroys it).
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

private:
    struct Signals;
    friend struct Signals;

    void scheduleTick();
    // One frame: layout, pages, native views; returns whether to keep ticking.
    bool frame();
    // Paints the native views; for pages with a transparent background also the
    // views behind them, for the layer under the pages.
    void renderNativeViews();
    // Paints the visible windows into target, (re)made at the window's size.
    void paintWindows(cairo_surface_t*& target);

    DeviceProfile profile_;
    GtkWidget* window_ = nullptr;
    GtkWidget* base_ = nullptr;     // GtkFixed holding the pages
    GtkWidget* surface_ = nullptr;  // GtkDrawingArea above it, painting the native views
    PagePlacer pages_;
    InputRouter input_;
    cairo_surface_t* painted_ = nullptr;     // the last painting of the native views
    cairo_surface_t* underPages_ = nullptr;  // the views behind transparent pages, or none
    unsigned tick_ = 0;                   // GLib source of the repaint tick, 0 when idle
    bool dirty_ = true;
    bool animating_ = false;
    std::function<void()> closeHandler_;
};

}  // namespace host

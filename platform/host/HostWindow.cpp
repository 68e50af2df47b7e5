/*
 * Shows native views and web pages together in one fixed-size GTK window, built from three layers:
 * a base that is black or holds the views behind transparent pages, the page widgets, and on top a
 * drawing area with the native views, which also takes the pointer. Requests to repaint lead to
 * one tick callback, which runs frame(): it updates the pages, collects the dirty areas and
 * repaints the canvases. The draw handlers just copy those canvases to the window. Screenshots and
 * the checks read the same canvases and pages, so a change to the layering has to be made in
 * pictureShown() too.
 */
#include "platform/host/HostWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/base/Process.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/FrameTime.h"
#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace host {

// GTK's callbacks are plain C functions, so these are static and get the window object back
// through data. Being nested gives them access to its private members.
struct HostWindow::Signals {
    static gboolean close(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        if (self->closeHandler_) self->closeHandler_();
        // TRUE stops GTK's default answer to a close request, which is to destroy the widget. The
        // window stays until the destructor, and the handler decides what closing means.
        return TRUE;
    }
    static gboolean key(GtkWidget*, GdkEventKey* event, gpointer data) {
        return static_cast<HostWindow*>(data)->input_.keyEvent(event);
    }
    // Behind the pages: black, as the phone's screen is where nothing is drawn.
    // Under the pages: black, and the views behind any page with a transparent
    // background; the pages are drawn over it.
    static gboolean drawBase(GtkWidget*, cairo_t* cr, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // There is no surface while no transparent page is shown, and the base is then plain
        // black.
        if (cairo_surface_t* under = self->underPages_.surface()) {
            cairo_set_source_surface(cr, under, 0, 0);
            cairo_paint(cr);
        }
        // FALSE lets the container go on to draw its children, the pages, over what was painted
        // here.
        return FALSE;
    }
    static gboolean drawSurface(GtkWidget*, cairo_t* cr, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        if (cairo_surface_t* painted = self->painted_.surface()) {
            cairo_set_source_surface(cr, painted, 0, 0);
            cairo_paint(cr);
        }
        // Nothing else is drawn for this widget. Where the native picture is transparent, the
        // pages below remain visible.
        return TRUE;
    }
    // The desktop's focus and visibility: the application's foreground and
    // background. Both events go on to GTK.
    static gboolean focus(GtkWidget*, GdkEventFocus* event, gpointer data) {
        static_cast<HostWindow*>(data)->activity_.focusChanged(event->in);
        return FALSE;
    }
    static gboolean windowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
        const GdkWindowState hidden =
            static_cast<GdkWindowState>(GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_WITHDRAWN);
        // Reacts when one of the hiding bits has changed, so other state changes, such as gaining
        // focus, are not taken for a change of visibility. Iconified changed and now set reports
        // false; changed and now clear reports true.
        if (event->changed_mask & hidden) {
            static_cast<HostWindow*>(data)->activity_.visibilityChanged(!(event->new_window_state & hidden));
        }
        return FALSE;
    }
    static gboolean button(GtkWidget*, GdkEventButton* event, gpointer data) {
        return static_cast<HostWindow*>(data)->input_.buttonEvent(event);
    }
    static gboolean motion(GtkWidget*, GdkEventMotion* event, gpointer data) {
        return static_cast<HostWindow*>(data)->input_.motionEvent(event);
    }
    static gboolean scroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
        return static_cast<HostWindow*>(data)->input_.scrollEvent(event);
    }
    static gboolean tick(GtkWidget*, GdkFrameClock*, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        // With nothing to draw the callback removes itself, so an idle window costs no frames.
        // tick_ must be zeroed along with it, or scheduleTick() would believe a callback is still
        // there and never add another.
        if (!self->dirty_ && !self->animating_ && ui::DirtyRegion::isEmpty()) {
            self->tick_ = 0;
            return G_SOURCE_REMOVE;
        }
        // Only the main queue, the engines and input change the views; a frame
        // that nothing but running animations asked for leaves layout and pages be.
        const bool changed = self->dirty_ || !ui::DirtyRegion::isEmpty();
        // Cleared before the frame, not after, so that a setNeedsDisplay() made while it runs is
        // kept for the next tick.
        self->dirty_ = false;
        self->frame(changed);
        return G_SOURCE_CONTINUE;
    }
};

HostWindow::HostWindow(const DeviceProfile& profile)
    : profile_(profile),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      base_(gtk_fixed_new()),
      surface_(gtk_drawing_area_new()),
      pages_(GTK_FIXED(base_)),
      input_(pages_, window_, [this] {
          ui::DirtyRegion::addScreen();
          setNeedsDisplay();
      }) {
    const int width = static_cast<int>(std::lround(profile.size().width));
    const int height = static_cast<int>(std::lround(profile.size().height));
    gtk_window_set_title(GTK_WINDOW(window_), "GameHost");
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    // The window cannot be resized, so it takes its size from this request; that keeps it at the
    // profile's size in whole units.
    gtk_widget_set_size_request(base_, width, height);

    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), base_);
    gtk_widget_set_app_paintable(surface_, TRUE);
    // A drawing area receives no pointer events unless it asks for them. It covers the pages, so
    // their clicks and scrolls arrive here as well and go through input_, which was given pages_.
    gtk_widget_add_events(surface_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                        GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), surface_);
    gtk_container_add(GTK_CONTAINER(window_), overlay);

    g_signal_connect(window_, "delete-event", G_CALLBACK(Signals::close), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(Signals::key), this);
    g_signal_connect(window_, "key-release-event", G_CALLBACK(Signals::key), this);
    g_signal_connect(window_, "focus-in-event", G_CALLBACK(Signals::focus), this);
    g_signal_connect(window_, "focus-out-event", G_CALLBACK(Signals::focus), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(Signals::windowState), this);
    g_signal_connect(base_, "draw", G_CALLBACK(Signals::drawBase), this);
    g_signal_connect(surface_, "draw", G_CALLBACK(Signals::drawSurface), this);
    g_signal_connect(surface_, "button-press-event", G_CALLBACK(Signals::button), this);
    g_signal_connect(surface_, "button-release-event", G_CALLBACK(Signals::button), this);
    g_signal_connect(surface_, "motion-notify-event", G_CALLBACK(Signals::motion), this);
    g_signal_connect(surface_, "scroll-event", G_CALLBACK(Signals::scroll), this);
    // Marking an area dirty is enough to get a frame; dirty_ may stay false then, which is why
    // tick() looks at the region as well.
    ui::DirtyRegion::setObserver([this] { scheduleTick(); });
}

HostWindow::~HostWindow() {
    // The order keeps callbacks off an object that is going away: no new ticks can be asked for,
    // the pending one is removed, and the handlers are disconnected before the destroy, which may
    // itself emit signals.
    ui::DirtyRegion::setObserver(nullptr);
    if (tick_) gtk_widget_remove_tick_callback(window_, tick_);
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(base_, this);
    g_signal_handlers_disconnect_by_data(surface_, this);
    gtk_widget_destroy(window_);
}

void HostWindow::show() {
    gtk_widget_show_all(window_);
    ui::DirtyRegion::addScreen();
    setNeedsDisplay();
}

// Marks no area by itself: it asks for a frame that also updates the pages. Several calls before
// the next tick result in one frame.
void HostWindow::setNeedsDisplay() {
    dirty_ = true;
    scheduleTick();
}

void HostWindow::scheduleTick() {
    // GTK's callback ids are never 0, so 0 can stand for none, and at most one callback is
    // registered at a time.
    if (!tick_) tick_ = gtk_widget_add_tick_callback(window_, Signals::tick, this, nullptr);
}

// Draws outside the frame clock, for a caller that needs the canvases current at once. A tick
// already pending is left alone and removes itself if it finds nothing to do; running animations
// need one to go on.
void HostWindow::updateNow() {
    dirty_ = false;
    if (frame(true)) scheduleTick();
}

bool HostWindow::frame(bool changed) {
    const ui::FrameTime::Frame moment;
    if (changed) pages_.update();
    animating_ = ui::DirtyRegion::markAnimationFrames();
    // Taken after the pages' update and the animations have had their chance to mark areas, so
    // that those are painted in this frame and not the next.
    const std::vector<ui::Rect> areas = ui::DirtyRegion::take();
    // The first frame paints even with no area marked, as there is no picture yet.
    if (!areas.empty() || !painted_.surface()) renderNativeViews(areas);
    if (check_ != gfx::RepaintCheck::Mode::Off) checkRepaint();
    return animating_;
}

namespace {

// The parts of areas that meet one of within.
std::vector<ui::Rect> overlaps(const std::vector<ui::Rect>& areas, const std::vector<ui::Rect>& within) {
    std::vector<ui::Rect> out;
    for (const ui::Rect& area : areas) {
        for (const ui::Rect& w : within) {
            // An area from 0 to 10 and a place from 5 to 15, on both axes, give the square from 5
            // to 10. No places give no parts.
            if (const ui::Rect both = area.intersection(w); !both.isEmpty()) out.push_back(both);
        }
    }
    return out;
}

}  // namespace

void HostWindow::renderNativeViews(const std::vector<ui::Rect>& areas) {
    paintWindows(painted_, areas, surface_);
    const auto pages = pages_.shownPages();
    const bool transparentPage = std::any_of(pages.begin(), pages.end(),
                                             [](web::WebKitEngine* page) { return page->hasTransparentBackground(); });
    if (transparentPage) {
        // A native view that moved away from under a page leaves its old place to
        // clear: last frame's places count too.
        std::vector<ui::Rect> under = pages_.areasUnderPages();
        // The old places are added before lastUnderPages_ is replaced by the current ones; the
        // other way round they would be lost.
        under.insert(under.end(), lastUnderPages_.begin(), lastUnderPages_.end());
        lastUnderPages_ = pages_.areasUnderPages();
        // Lives to the end of this branch, so it covers the painting of the lower layer and not
        // that of the main canvas above.
        web::WebView::PaintingUnderPages painting;
        paintWindows(underPages_, overlaps(areas, under), base_);
    } else if (underPages_.surface()) {
        // The last transparent page has gone: the layer is dropped and the base redrawn in black.
        // The test on the surface makes this happen once, not on each frame.
        underPages_.clear();
        lastUnderPages_.clear();
        gtk_widget_queue_draw(base_);
    }
}

void HostWindow::paintWindows(gfx::ScreenCanvas& canvas, const std::vector<ui::Rect>& areas, GtkWidget* widget) {
    // The scale is read from surface_ even when widget is base_, so both canvases have the same
    // resolution.
    const int scale = gtk_widget_get_scale_factor(surface_);
    const std::vector<cairo_rectangle_int_t> repainted = canvas.repaint(areas, profile_.size(), scale);
    if (repainted.empty()) return;
    std::vector<GdkRectangle> pages;
    for (web::WebKitEngine* page : pages_.shownPages()) {
        GdkRectangle place;
        gtk_widget_get_allocation(page->widget(), &place);
        pages.push_back(place);
    }
    for (const cairo_rectangle_int_t& r : repainted) {
        gtk_widget_queue_draw_area(widget, r.x, r.y, r.width, r.height);
        // WebKitGTK draws a page it holds in shared memory (as it does without a
        // GPU) by filling its clip's bounding box turned upside down within the
        // page: of a redraw of part of a page it paints the mirror image of that
        // part, and leaves the part itself as the window's black. Each area over a
        // page goes with its mirror image within the page, so that what the page
        // is asked to draw is its own mirror image and is painted whole.
        for (const GdkRectangle& page : pages) {
            GdkRectangle over;
            if (!gdk_rectangle_intersect(&r, &page, &over)) continue;
            // For a page at y 100 with height 400 and an area from 120 to 150, this gives 200 +
            // 400 - 150 = 450: the mirror image runs from 450 to 480, as far from the page's
            // bottom as the area is from its top.
            const int mirroredY = 2 * page.y + page.height - (over.y + over.height);
            gtk_widget_queue_draw_area(widget, over.x, mirroredY, over.width, over.height);
        }
    }
}

// Puts the layers together in the order GTK draws them: black, the views under the pages, the
// pages, the native views. The caller owns the returned surface and has to destroy it.
cairo_surface_t* HostWindow::pictureShown() const {
    const int scale = gtk_widget_get_scale_factor(surface_);
    cairo_surface_t* picture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(profile_.size().width * scale)),
                                   static_cast<int>(std::lround(profile_.size().height * scale)));
    // Lets the drawing below use the window's units: at scale 2 a width of 375 is a surface of 750
    // pixels, still drawn on as 375.
    cairo_surface_set_device_scale(picture, scale, scale);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (cairo_surface_t* under = underPages_.surface()) {
        cairo_set_source_surface(cr, under, 0, 0);
        cairo_paint(cr);
    }
    for (web::WebKitEngine* page : pages_.shownPages()) {
        GtkAllocation place;
        gtk_widget_get_allocation(page->widget(), &place);
        // The clip, shift and scale set for one page are undone by the restore, or they would add
        // up for the next page and distort the native views.
        cairo_save(cr);
        cairo_rectangle(cr, place.x, place.y, place.width, place.height);
        cairo_clip(cr);
        // The page's background, which shows until its first frame.
        const ui::Color background = page->backgroundColor();
        cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
        cairo_paint(cr);
        if (cairo_surface_t* snapshot = page->snapshot()) {
            cairo_translate(cr, place.x, place.y);
            // Fits the snapshot to the page's place whatever its resolution: 750 pixels across a
            // place 375 wide are drawn at 0.5.
            cairo_scale(cr, double(place.width) / cairo_image_surface_get_width(snapshot),
                        double(place.height) / cairo_image_surface_get_height(snapshot));
            cairo_set_source_surface(cr, snapshot, 0, 0);
            cairo_paint(cr);
        }
        cairo_restore(cr);
    }
    if (cairo_surface_t* painted = painted_.surface()) {
        cairo_set_source_surface(cr, painted, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture);
    return picture;
}

bool HostWindow::showsPageWithin(const gfx::ImageDifference::Box& pixels) const {
    const int scale = gtk_widget_get_scale_factor(surface_);
    cairo_surface_t* painted = painted_.surface();
    // Cairo may still hold drawing back, so it is flushed before the pixels are read directly.
    if (painted) cairo_surface_flush(painted);
    for (web::WebKitEngine* page : pages_.shownPages()) {
        GtkAllocation place;
        gtk_widget_get_allocation(page->widget(), &place);
        // The box is in device pixels while the places are in window units, hence the factor: at
        // scale 2 a page at x 10 and 100 wide covers 20 up to, not including, 220. An empty
        // overlap skips the page.
        const int x0 = std::max(pixels.x0, place.x * scale), x1 = std::min(pixels.x1, (place.x + place.width) * scale);
        const int y0 = std::max(pixels.y0, place.y * scale), y1 = std::min(pixels.y1, (place.y + place.height) * scale);
        if (x0 >= x1 || y0 >= y1) continue;
        // Without a native picture nothing covers the page.
        if (!painted) return true;
        // The native views leave a page showing where their picture is not opaque.
        const int width = cairo_image_surface_get_width(painted), height = cairo_image_surface_get_height(painted);
        // Kept within the image, as the box or a page may reach past its edges. Rows are found by
        // the stride, which can be more than width times 4.
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(painted) + size_t(y) * size_t(cairo_image_surface_get_stride(painted)));
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                // In ARGB32 the top byte is the alpha. A single pixel below 0xFF is enough for the
                // answer.
                if ((row[x] >> 24) != 0xFF) return true;
            }
        }
    }
    return false;
}

void HostWindow::checkRepaint() {
    auto difference = gfx::RepaintCheck::compare(painted_);
    // The layer under the pages shows only through transparent pages, where native
    // views lie under them.
    if (const auto& under = pages_.areasUnderPages(); !difference && underPages_.surface() && !under.empty()) {
        web::WebView::PaintingUnderPages painting;
        difference = gfx::RepaintCheck::compare(underPages_, under);
    }
    if (!difference) return;
    base::log("repaint check: " + difference->report);
    if (check_ == gfx::RepaintCheck::Mode::Fail) {
        // Turned off first because Process::exit can come back: HostApp::main's hook just quits
        // the loop, and a frame drawn before it stops would report the same fault again.
        check_ = gfx::RepaintCheck::Mode::Off;
        base::Process::exit(kStalePaintStatus);
        return;
    }
    // Reported: both pictures are painted whole again, so that the next frame's
    // check sees only what that frame leaves stale.
    painted_.repaintWhole();
    gtk_widget_queue_draw(surface_);
    if (underPages_.surface()) {
        web::WebView::PaintingUnderPages painting;
        underPages_.repaintWhole();
        gtk_widget_queue_draw(base_);
    }
}

void HostWindow::screenshot(const std::filesystem::path& path, std::function<void(bool)> done) {
    // Brings layout, pages and canvases up to date first, so that the snapshots are of the current
    // state.
    updateNow();
    const double scale = profile_.scale();
    // Shared because each page's callback needs it, and they outlive this call; the path and done
    // are kept inside.
    auto paint = std::make_shared<std::function<void()>>([path, scale, done = std::move(done)] {
        bool ok = false;
        {
            // In force while the picture is written and gone before done is called.
            web::WebKitEngine::SnapshotPainting snapshots;
            ok = gfx::Painter::writeScreenPng(path, scale);
        }
        if (done) done(ok);
    });
    const auto pages = pages_.shownPages();
    if (pages.empty()) {
        // Posted even though there is nothing to wait for, so that done is not called before
        // screenshot() has returned.
        base::Dispatch::main().async([paint] { (*paint)(); });
        return;
    }
    // Set to the full number before the first request, so an early answer cannot bring it to 0
    // while other pages are still to be asked.
    auto remaining = std::make_shared<size_t>(pages.size());
    for (web::WebKitEngine* page : pages) {
        // The result is ignored on purpose of the count: a page whose snapshot failed still counts
        // down, or the picture would never be written and done never called.
        page->takeSnapshot([remaining, paint](bool) {
            if (--*remaining == 0) (*paint)();
        });
    }
}

}  // namespace host

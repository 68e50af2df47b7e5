#include "platform/host/HostWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/Dispatch.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace host {

struct HostWindow::Signals {
    static gboolean close(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        if (self->closeHandler_) self->closeHandler_();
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
        if (self->underPages_) {
            cairo_set_source_surface(cr, self->underPages_, 0, 0);
            cairo_paint(cr);
        }
        return FALSE;
    }
    static gboolean drawSurface(GtkWidget*, cairo_t* cr, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        if (self->painted_) {
            cairo_set_source_surface(cr, self->painted_, 0, 0);
            cairo_paint(cr);
        }
        return TRUE;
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
    static gboolean tick(gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        if (!self->dirty_ && !self->animating_) {
            self->tick_ = 0;
            return G_SOURCE_REMOVE;
        }
        self->dirty_ = false;
        self->frame();
        return G_SOURCE_CONTINUE;
    }
};

HostWindow::HostWindow(const DeviceProfile& profile)
    : profile_(profile),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      base_(gtk_fixed_new()),
      surface_(gtk_drawing_area_new()),
      pages_(GTK_FIXED(base_)),
      input_(pages_, window_, [this] { setNeedsDisplay(); }) {
    const int width = static_cast<int>(std::lround(profile.size().width));
    const int height = static_cast<int>(std::lround(profile.size().height));
    gtk_window_set_title(GTK_WINDOW(window_), "GameHost");
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_widget_set_size_request(base_, width, height);

    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), base_);
    gtk_widget_set_app_paintable(surface_, TRUE);
    gtk_widget_add_events(surface_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                        GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), surface_);
    gtk_container_add(GTK_CONTAINER(window_), overlay);

    g_signal_connect(window_, "delete-event", G_CALLBACK(Signals::close), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(Signals::key), this);
    g_signal_connect(window_, "key-release-event", G_CALLBACK(Signals::key), this);
    g_signal_connect(base_, "draw", G_CALLBACK(Signals::drawBase), this);
    g_signal_connect(surface_, "draw", G_CALLBACK(Signals::drawSurface), this);
    g_signal_connect(surface_, "button-press-event", G_CALLBACK(Signals::button), this);
    g_signal_connect(surface_, "button-release-event", G_CALLBACK(Signals::button), this);
    g_signal_connect(surface_, "motion-notify-event", G_CALLBACK(Signals::motion), this);
    g_signal_connect(surface_, "scroll-event", G_CALLBACK(Signals::scroll), this);
}

HostWindow::~HostWindow() {
    if (tick_) g_source_remove(tick_);
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(base_, this);
    g_signal_handlers_disconnect_by_data(surface_, this);
    gtk_widget_destroy(window_);
    if (painted_) cairo_surface_destroy(painted_);
    if (underPages_) cairo_surface_destroy(underPages_);
}

void HostWindow::show() {
    gtk_widget_show_all(window_);
    setNeedsDisplay();
}

void HostWindow::setNeedsDisplay() {
    dirty_ = true;
    scheduleTick();
}

void HostWindow::scheduleTick() {
    if (!tick_) tick_ = g_timeout_add(16, Signals::tick, this);
}

void HostWindow::updateNow() {
    dirty_ = false;
    if (frame()) scheduleTick();
}

bool HostWindow::frame() {
    animating_ = pages_.update();
    renderNativeViews();
    gtk_widget_queue_draw(surface_);
    return animating_;
}

void HostWindow::renderNativeViews() {
    paintWindows(painted_);
    const auto pages = pages_.shownPages();
    const bool transparentPage =
        std::any_of(pages.begin(), pages.end(), [](web::WebKitEngine* page) { return page->hasTransparentBackground(); });
    if (transparentPage) {
        web::WebView::PaintingUnderPages under;
        paintWindows(underPages_);
        gtk_widget_queue_draw(base_);
    } else if (underPages_) {
        cairo_surface_destroy(underPages_);
        underPages_ = nullptr;
        gtk_widget_queue_draw(base_);
    }
}

void HostWindow::paintWindows(cairo_surface_t*& target) {
    const int scale = gtk_widget_get_scale_factor(surface_);
    const int width = static_cast<int>(std::lround(profile_.size().width)) * scale;
    const int height = static_cast<int>(std::lround(profile_.size().height)) * scale;
    if (!target || cairo_image_surface_get_width(target) != width || cairo_image_surface_get_height(target) != height) {
        if (target) cairo_surface_destroy(target);
        target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_surface_set_device_scale(target, scale, scale);
    }
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    gfx::Painter::paintWindows(cr, ui::Window::windows());
    cairo_destroy(cr);
}

void HostWindow::screenshot(const std::filesystem::path& path, std::function<void(bool)> done) {
    updateNow();
    const double scale = profile_.scale();
    auto paint = std::make_shared<std::function<void()>>([path, scale, done = std::move(done)] {
        bool ok = false;
        {
            web::WebKitEngine::SnapshotPainting snapshots;
            ok = gfx::Painter::writeScreenPng(path, scale);
        }
        if (done) done(ok);
    });
    const auto pages = pages_.shownPages();
    if (pages.empty()) {
        base::Dispatch::main().async([paint] { (*paint)(); });
        return;
    }
    auto remaining = std::make_shared<size_t>(pages.size());
    for (web::WebKitEngine* page : pages) {
        page->takeSnapshot([remaining, paint](bool) {
            if (--*remaining == 0) (*paint)();
        });
    }
}

}  // namespace host

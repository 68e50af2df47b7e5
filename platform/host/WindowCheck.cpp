#include "platform/host/WindowCheck.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageDifference.h"
#include "platform/host/HostWindow.h"
#include "platform/ui/Geometry.h"

namespace host {
namespace {

using Image = std::shared_ptr<cairo_surface_t>;

Image adopt(cairo_surface_t* surface) { return Image(surface, cairo_surface_destroy); }

int widthOf(const Image& image) { return cairo_image_surface_get_width(image.get()); }
int heightOf(const Image& image) { return cairo_image_surface_get_height(image.get()); }

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const size_t bytes = size_t(cairo_image_surface_get_stride(a)) * size_t(cairo_image_surface_get_height(a));
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes) == 0;
}

// The PNG at path as an opaque ARGB image; no surface when it cannot be read.
Image readOpaque(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return {};
    }
    Image image = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(png),
                                                   cairo_image_surface_get_height(png)));
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return image;
}

std::string rgb(uint32_t argb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", argb & 0xFFFFFFu);
    return text;
}

}  // namespace

struct WindowCheck::Watch {
    std::string path;
    bool moving = false;
    std::function<void(std::string)> done;
    double deadline = 0;
    Image screenshot;
    Image last;  // the last grab
    int grabs = 0;
};

bool WindowCheck::enabledFromEnvironment() {
    const char* value = std::getenv("GAMEHOST_WINDOW_CHECK");
    return value && *value && std::string_view(value) != "0";
}

void WindowCheck::screenshot(const std::string& path, const std::string& movingBecause,
                             std::function<void(bool, std::string)> done) {
    auto shoot = [this, path, moving = !movingBecause.empty(), done = std::move(done)] {
        window_.screenshot(path, [this, path, moving, done](bool written) {
            if (!written) {
                done(false, {});
                return;
            }
            compare(path, moving, [path, done](std::string difference) {
                if (difference.empty()) base::logf("window check: the window on screen shows %@", path);
                done(true, std::move(difference));
            });
        });
    };
    // A picture that moves on its own is taken at once and watched; any other once
    // the window has settled.
    if (movingBecause.empty()) {
        settle(std::move(shoot));
        return;
    }
    base::logf("window check: %@ moves on its own (%@)", path, movingBecause);
    shoot();
}

void WindowCheck::settle(std::function<void()> done) {
    settleFrom(nullptr, base::Dispatch::now() + kSettleSeconds, std::move(done));
}

void WindowCheck::settleFrom(std::shared_ptr<cairo_surface_t> last, double deadline, std::function<void()> done) {
    Image now = adopt(grab(window_.widget()));
    if (!now || (last && samePixels(last.get(), now.get())) || base::Dispatch::now() >= deadline) {
        done();
        return;
    }
    base::Dispatch::main().after(kGrabInterval, [this, now, deadline, done = std::move(done)] {
        settleFrom(now, deadline, done);
    });
}

void WindowCheck::compare(const std::string& path, bool moving, std::function<void(std::string difference)> done) {
    auto watch = std::make_shared<Watch>();
    watch->path = path;
    watch->moving = moving;
    watch->done = std::move(done);
    watch->deadline = base::Dispatch::now() + kSettleSeconds;
    watch->screenshot = readOpaque(path);
    if (!watch->screenshot) {
        watch->done("the screenshot could not be read back");
        return;
    }
    next(watch);
}

void WindowCheck::next(std::shared_ptr<Watch> watch) {
    Image now = adopt(grab(window_.widget()));
    if (!now) {
        watch->done("the window could not be read from the X server");
        return;
    }
    ++watch->grabs;
    if (widthOf(now) != widthOf(watch->screenshot) || heightOf(now) != heightOf(watch->screenshot)) {
        std::ostringstream text;
        text << "the window shows " << widthOf(now) << " x " << heightOf(now) << " pixels, the screenshot holds "
             << widthOf(watch->screenshot) << " x " << heightOf(watch->screenshot)
             << ": the window's scale (GDK_SCALE) must be the screenshot's";
        watch->done(text.str());
        return;
    }
    const int scale = gtk_widget_get_scale_factor(window_.widget());
    // Between two frames the window shows what the host drew last: a picture that
    // moves on its own is compared with that, and so is a window that moved on since
    // its screenshot (a count-down ticked in between).
    std::string found;
    if (!watch->moving) found = difference(now.get(), watch->screenshot.get(), scale, "the screenshot");
    if (watch->moving || !found.empty()) {
        const Image shown = adopt(window_.pictureShown());
        std::string fromShown = difference(now.get(), shown.get(), scale, "the host's picture of it");
        if (watch->moving) found = std::move(fromShown);
        else if (fromShown.empty()) {
            base::logf("window check: %@: the window moved on since the screenshot, as the host drew it", watch->path);
            found.clear();
        }
    }
    watch->last = std::move(now);
    if (!found.empty() || !watch->moving || base::Dispatch::now() >= watch->deadline) {
        finish(*watch, found);
        return;
    }
    base::Dispatch::main().after(kGrabInterval, [this, watch] { next(watch); });
}

void WindowCheck::finish(Watch& watch, std::string found) {
    if (!found.empty()) {
        std::string grabPath = watch.path;
        if (const auto dot = grabPath.rfind(".png"); dot != std::string::npos) grabPath.erase(dot);
        grabPath += ".window.png";
        cairo_surface_write_to_png(watch.last.get(), grabPath.c_str());
        std::ostringstream text;
        text << found << " (grab " << watch.grabs;
        if (watch.moving) text << ", the picture moving on its own";
        else if (base::Dispatch::now() >= watch.deadline) text << ", the window still changing after " << kSettleSeconds << " s";
        text << "); the window as shown: " << grabPath;
        found = text.str();
    }
    watch.done(found);
}

std::string WindowCheck::difference(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                    const std::string& pictureName) {
    const auto found = gfx::ImageDifference(grab, picture, kTolerance, {}, kBlock).first();
    if (!found) return {};
    const gfx::ImageDifference::Box& box = found->box;
    const ui::Rect points(double(box.x0) / scale, double(box.y0) / scale, double(box.x1 - box.x0) / scale,
                          double(box.y1 - box.y0) / scale);
    std::ostringstream text;
    text << "the window on screen differs from " << pictureName << " at " << points << " (points; pixels x " << box.x0
         << "-" << box.x1 - 1 << ", y " << box.y0 << "-" << box.y1 - 1 << "): pixel (" << found->x << ", "
         << found->y << ") on screen " << rgb(found->first) << ", in " << pictureName << " " << rgb(found->second);
    return text.str();
}

cairo_surface_t* WindowCheck::grab(GtkWidget* toplevel) {
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (!window) return nullptr;
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (!pixels) return nullptr;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(pixels), gdk_pixbuf_get_height(pixels));
    cairo_t* cr = cairo_create(image);
    gdk_cairo_set_source_pixbuf(cr, pixels, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    g_object_unref(pixels);
    return image;
}

}  // namespace host

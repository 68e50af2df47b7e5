/*
 * Reads the window's pixels back from the X server and compares them with what the host meant to
 * show. A screenshot is written first, then look grabs the window after a paint, again and again,
 * until the GrabSeries reaches a verdict that finish puts into words. Apart from that, watch
 * starts a loop of watchLook that searches the web pages for pure black which the host's picture
 * lacks; it holds back while a screenshot is being checked. Both paths move on through atNextFrame
 * and after, whose pending steps are dropped once the object is gone.
 */
#include "platform/host/WindowCheck.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/host/HostWindow.h"
#include "platform/ui/Geometry.h"
#include "platform/web/WebKitEngine.h"

namespace host {
namespace {

using Box = gfx::ImageDifference::Box;

// Takes over the caller's one reference and drops it with the last copy. A null surface gives a
// pointer that tests false, which is how a failed grab reaches look and watchLook.
std::shared_ptr<cairo_surface_t> adopt(cairo_surface_t* surface) {
    return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
}

int widthOf(cairo_surface_t* image) { return cairo_image_surface_get_width(image); }
int heightOf(cairo_surface_t* image) { return cairo_image_surface_get_height(image); }

// Real seconds: the application's clock (base::Dispatch) stands still while the
// walk holds it for a screenshot, and the check waits for the window meanwhile.
double realNow() { return static_cast<double>(g_get_monotonic_time()) / 1e6; }

// The stride counts bytes, so it is added before the cast to 32-bit pixels. This goes past cairo:
// flush the surface before reading, and mark it dirty after writing.
uint32_t* rowOf(cairo_surface_t* image, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                       size_t(y) * size_t(cairo_image_surface_get_stride(image)));
}

uint32_t pixelOf(cairo_surface_t* image, int x, int y) { return rowOf(image, y)[x]; }

// The PNG at path as an opaque ARGB image; no surface when it cannot be read.
std::shared_ptr<cairo_surface_t> readOpaque(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return {};
    }
    // Painting the PNG over black in a fresh ARGB surface gives the same pixel format whatever the
    // file held, with every alpha full, so the comparison sees only colour.
    auto image = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthOf(png), heightOf(png)));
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
    // Six digits and the terminator fit; the mask drops the alpha, so 0xFF00A0FF becomes "00a0ff".
    char text[8];
    std::snprintf(text, sizeof text, "%06x", argb & 0xFFFFFFu);
    return text;
}

// Where the found box lies, in points and pixels, and its first pixel in both images.
std::string describe(const gfx::ImageDifference::Found& found, int scale, const std::string& onScreen,
                     uint32_t screenPixel, const std::string& pictureName, uint32_t picturePixel) {
    // The box's far edges are exclusive, hence the 1 taken off in the printed pixel ranges: at
    // scale 2, x0 = 10 and x1 = 30 read as x 5 and width 10 in points, and as pixels 10-29.
    const Box& box = found.box;
    const ui::Rect points(double(box.x0) / scale, double(box.y0) / scale, double(box.x1 - box.x0) / scale,
                          double(box.y1 - box.y0) / scale);
    std::ostringstream text;
    text << onScreen << " at " << points << " (points; pixels x " << box.x0 << "-" << box.x1 - 1 << ", y "
         << box.y0 << "-" << box.y1 - 1 << "): pixel (" << found.x << ", " << found.y << ") on screen "
         << rgb(screenPixel) << ", in " << pictureName << " " << rgb(picturePixel);
    return text.str();
}

std::string seconds(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// A screenshot being compared with the window.
struct WindowCheck::Check {
    std::string path;
    // Gets an empty string when the window showed the picture, else the description of what
    // differed.
    std::function<void(std::string)> done;
    GrabSeries series;
    // Stays null for a picture that moves on its own; look then skips the size test and uses the
    // host's picture.
    Image screenshot;
    Image last;            // the last grab
    bool movedOn = false;  // the window was found moved on since the screenshot (logged once)
};

// The watch between screenshots.
struct WindowCheck::Watching {
    // Written only when black is confirmed by a second look.
    std::string grabPath;
    // Called once at most, with the description and the time the black was first seen; the watch
    // has ended by then.
    std::function<void(std::string, double)> found;
    std::optional<Found> seen;  // black seen in the last grab, to be seen again
    double seenAt = 0;          // on the application's clock
};

// Unset, empty or exactly "0" means off; any other value turns the check on, even "00" or "false".
bool WindowCheck::enabledFromEnvironment() {
    const char* value = std::getenv("GAMEHOST_WINDOW_CHECK");
    return value && *value && std::string_view(value) != "0";
}

WindowCheck::WindowCheck(HostWindow& window) : window_(window) {}

// The paint handler carries a bare pointer to this object, so it must be disconnected before the
// clock's reference is given back. Timers and snapshot callbacks are not cancelled here; they
// notice the end through alive_.
WindowCheck::~WindowCheck() {
    if (!clock_) return;
    g_signal_handler_disconnect(clock_, afterPaintHandler_);
    g_object_unref(clock_);
}

void WindowCheck::screenshot(const std::string& path, const std::string& movingBecause, std::function<void()> written,
                             std::function<void(bool, std::string)> done) {
    // Keeps watchLook from judging the window until the outcome is known; both ways out of the
    // callback below clear it.
    checking_ = true;
    const bool moving = !movingBecause.empty();
    if (moving) base::logf("window check: %@ moves on its own (%@)", path, movingBecause);
    window_.screenshot(path, [this, alive = std::weak_ptr<int>(alive_), path, moving, written = std::move(written),
                              done = std::move(done)](bool ok) {
        // The picture may be finished after this object is gone; then neither written nor done is
        // called.
        if (alive.expired()) return;
        if (!ok) {
            checking_ = false;
            done(false, {});
            return;
        }
        // Runs once the file exists but before the window is compared, so the caller need not wait
        // for the grabs.
        if (written) written();
        compare(path, moving, [this, path, done](std::string difference) {
            // Cleared before done is called, so that a screenshot started from within done keeps
            // its own mark.
            checking_ = false;
            if (difference.empty()) base::logf("window check: the window on screen shows %@", path);
            // True says that the file was written, not that the window matched: a mismatch shows
            // only in the text.
            done(true, std::move(difference));
        });
    });
}

void WindowCheck::atNextFrame(std::function<void()> then) {
    GdkFrameClock* clock = gtk_widget_get_frame_clock(window_.widget());
    if (!clock) {  // not on screen: nothing to wait for
        // Still goes through the main loop, so then never runs inside this call.
        after(0, std::move(then));
        return;
    }
    // The window's clock may be another than last time, for instance after it was realized anew,
    // so the handler moves over to the current one.
    if (clock != clock_) {
        if (clock_) {
            g_signal_handler_disconnect(clock_, afterPaintHandler_);
            g_object_unref(clock_);
        }
        // The own reference keeps the old clock valid for the comparison above and for
        // disconnecting later.
        clock_ = GDK_FRAME_CLOCK(g_object_ref(clock));
        afterPaintHandler_ = g_signal_connect(clock, "after-paint", G_CALLBACK(afterPaint), this);
    }
    atNextFrame_.push_back(std::move(then));
    // Asks for a frame even when nothing needs painting; on a still window the queued step could
    // otherwise wait without end.
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
}

void WindowCheck::afterPaint(GdkFrameClock*, void* data) {
    auto* self = static_cast<WindowCheck*>(data);
    // Held outside the object, because a step may destroy it; the loop then stops before touching
    // it again.
    std::weak_ptr<int> alive = self->alive_;
    // Emptied before the steps run: one that calls atNextFrame queues for the following frame
    // instead of growing the list being walked.
    for (auto& then : std::exchange(self->atNextFrame_, {})) {
        if (alive.expired()) return;
        then();
    }
}

// Runs then once on the main loop, after seconds cut to whole milliseconds (0.25 becomes 250). The
// block lives on the heap and is freed by the source's destroy callback, whether or not then was
// still wanted.
void WindowCheck::after(double seconds, std::function<void()> then) {
    using Block = std::function<void()>;
    auto* block = new Block([alive = std::weak_ptr<int>(alive_), then = std::move(then)] {
        if (!alive.expired()) then();
    });
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, static_cast<guint>(seconds * 1000),
        [](gpointer data) -> gboolean {
            (*static_cast<Block*>(data))();
            return G_SOURCE_REMOVE;
        },
        block, [](gpointer data) { delete static_cast<Block*>(data); });
}

WindowCheck::Image WindowCheck::grabNow() const { return adopt(grab(window_.widget())); }

int WindowCheck::scale() const { return gtk_widget_get_scale_factor(window_.widget()); }

// Starts the series of grabs. The shared Check is kept alive by the step that waits for the next
// look, and goes away once no step holds it.
void WindowCheck::compare(const std::string& path, bool moving, std::function<void(std::string difference)> done) {
    auto check = std::make_shared<Check>(Check{path, std::move(done), GrabSeries(moving, realNow()), {}, {}, false});
    // A picture that moves on its own is compared with the host's picture of each
    // frame only.
    if (!moving) {
        check->screenshot = readOpaque(path);
        if (!check->screenshot) {
            // Ends the check without any grab, and before compare returns.
            check->done("the screenshot could not be read back");
            return;
        }
    }
    atNextFrame([this, check] { look(check); });
}

// One round: grab, compare, hand the result to the series, then either finish or plan the next
// round.
void WindowCheck::look(std::shared_ptr<Check> check) {
    Image now = grabNow();
    if (!now) {
        check->done("the window could not be read from the X server");
        return;
    }
    // Compared in pixels, before any colours: an 800 x 600 window at scale 2 needs a 1600 x 1200
    // screenshot.
    if (check->screenshot && (widthOf(now.get()) != widthOf(check->screenshot.get()) ||
                              heightOf(now.get()) != heightOf(check->screenshot.get()))) {
        std::ostringstream text;
        text << "the window shows " << widthOf(now.get()) << " x " << heightOf(now.get())
             << " pixels, the screenshot holds " << widthOf(check->screenshot.get()) << " x "
             << heightOf(check->screenshot.get()) << ": the window's scale (GDK_SCALE) must be the screenshot's";
        check->done(text.str());
        return;
    }
    // Between two frames the window shows what the host drew last: a picture that
    // moves on its own is compared with that, and so is a window that moved on since
    // its screenshot (a reply came in between).
    const bool moving = check->series.moving();
    std::optional<Found> found;
    // The saved file is tried first; the host's current picture is made only if that differs or
    // the picture moves.
    if (!moving) found = findDifference(now.get(), check->screenshot.get(), scale(), "the screenshot");
    if (moving || found) {
        const Image shown = adopt(window_.pictureShown());
        std::optional<Found> fromShown = findDifference(now.get(), shown.get(), scale(), "the host's picture of it");
        if (moving) {
            found = std::move(fromShown);
        } else if (!fromShown) {
            // The exchange lets only the first such round write to the log.
            if (!std::exchange(check->movedOn, true)) {
                base::logf("window check: %@: the window moved on since the screenshot, as the host drew it",
                           check->path);
            }
            // The window agrees with what the host drew last, so the series counts this round as a
            // match.
            found.reset();
        }
    }
    // Kept so that finish can save the very grab the verdict rests on.
    check->last = std::move(now);
    const GrabSeries::Verdict verdict = check->series.add(std::move(found), realNow());
    if (verdict != GrabSeries::Verdict::LookAgain) {
        finish(*check, verdict);
        return;
    }
    // The pause spaces the grabs, and the wait for a frame after it puts each one just behind a
    // paint.
    after(kGrabInterval, [this, check] { atNextFrame([this, check] { look(check); }); });
}

// Turns the verdict into the text for done and saves the last grab beside the screenshot when a
// difference remains.
void WindowCheck::finish(Check& check, GrabSeries::Verdict verdict) {
    const GrabSeries& series = check.series;
    const auto& found = series.current();
    if (verdict == GrabSeries::Verdict::Shown || !found) {
        check.done({});
        return;
    }
    std::string grabPath = check.path;
    // "shots/a.png" gives "shots/a.window.png"; a path without ".png" just gets the ending added.
    if (const auto dot = grabPath.rfind(".png"); dot != std::string::npos) grabPath.erase(dot);
    grabPath += ".window.png";
    cairo_surface_write_to_png(check.last.get(), grabPath.c_str());
    const double now = realNow();
    std::ostringstream text;
    text << found->text << " (grab " << series.heldFrom();
    // Said only if grabs followed the one where the difference began: with heldFrom 3 and 5 grabs
    // it is added, with 3 grabs it is not.
    if (series.grabs() > series.heldFrom()) {
        text << " and every grab for " << seconds(now - series.heldSince()) << " s after it";
    }
    if (series.moving()) text << ", the picture moving on its own";
    if (verdict == GrabSeries::Verdict::StillChanging) {
        text << ", the window still changing after " << seconds(now - series.start()) << " s";
    } else if (!series.moving()) {
        text << ", the window not showing it after " << seconds(now - series.start()) << " s";
    }
    text << ")";
    if (window_.showsPageWithin(found->box)) {
        text << "; a web page shows there: if it animates by itself, the check does not apply to it (the host "
                "knows a page only by its snapshots)";
    }
    text << "; the window as shown: " << grabPath;
    check.done(text.str());
}

// Looks for the first time after one interval and stops for good at the first confirmed finding;
// to go on, the caller has to call it again.
void WindowCheck::watch(std::string grabPath, std::function<void(std::string, double)> found) {
    watching_ = std::make_shared<Watching>();
    watching_->grabPath = std::move(grabPath);
    watching_->found = std::move(found);
    watchAfter(kWatchInterval);
}

void WindowCheck::watchAfter(double seconds) {
    after(seconds, [this] { atNextFrame([this] { watchLook(); }); });
}

// Reports black only when two looks find it at overlapping places, with new page snapshots taken
// in between. Each way out either plans another look or ends the watch.
void WindowCheck::watchLook() {
    if (!watching_) return;
    Watching& watching = *watching_;
    // A screenshot being checked has the window to itself; its own check looks then.
    if (checking_) {
        // Black seen before the screenshot must not be confirmed by a look after it, so the search
        // starts over.
        watching.seen.reset();
        watchAfter(kWatchInterval);
        return;
    }
    Image now = grabNow();
    if (!now) {
        watchAfter(kWatchInterval);
        return;
    }
    const int pixels = scale();
    std::vector<Box> pages;
    for (web::WebKitEngine* page : window_.shownPages()) {
        GtkAllocation place;
        gtk_widget_get_allocation(page->widget(), &place);
        // Allocations are in points and the grab is in pixels: at scale 2, a page at (10, 20)
        // sized 100 x 50 becomes the box from (20, 40) to (220, 140).
        pages.push_back({place.x * pixels, place.y * pixels, (place.x + place.width) * pixels,
                         (place.y + place.height) * pixels});
    }
    // The host's picture is passed as a function, so that a look which meets no black does not pay
    // for drawing it.
    std::optional<Found> black =
        findBlackness(now.get(), [this] { return adopt(window_.pictureShown()); }, pixels, pages);
    if (!black) {
        watching.seen.reset();
        watchAfter(kWatchInterval);
        return;
    }
    if (watching.seen && GrabSeries::overlap(watching.seen->box, black->box)) {
        cairo_surface_write_to_png(now.get(), watching.grabPath.c_str());
        const std::string text = black->text + " (seen again in the grab after it, " +
                                 seconds(base::Dispatch::dispatcher()->monotonicNow() - watching.seenAt) +
                                 " s later, with fresh snapshots of the pages); the window as shown: " +
                                 watching.grabPath;
        // Both are taken out before the reset, which frees what watching refers to. Resetting
        // before the call lets found start a new watch that is not wiped out afterwards.
        const double seenAt = watching.seenAt;
        auto found = std::move(watching.found);
        watching_.reset();
        found(text, seenAt);
        return;
    }
    // The pages' snapshots may be older than what their widgets show: the next look
    // compares with fresh ones.
    watching.seen = std::move(black);
    watching.seenAt = base::Dispatch::dispatcher()->monotonicNow();
    const auto engines = window_.shownPages();
    // Shared by the callbacks below: the last one to answer brings the count to zero and alone
    // carries the watch on.
    auto remaining = std::make_shared<size_t>(engines.size());
    auto allTaken = std::make_shared<bool>(true);
    for (web::WebKitEngine* page : engines) {
        page->takeSnapshot([this, alive = std::weak_ptr<int>(alive_), remaining, allTaken](bool taken) {
            *allTaken = *allTaken && taken;
            if (--*remaining > 0 || alive.expired() || !watching_) return;
            if (!*allTaken) {
                // With even one snapshot not taken the host's picture may still be stale, so the
                // sighting is dropped rather than confirmed against it.
                watching_->seen.reset();
                watchAfter(kWatchInterval);
                return;
            }
            // Goes straight to the next frame without the usual interval, while the black may
            // still be there and the snapshots are new.
            atNextFrame([this] { watchLook(); });
        });
    }
}

std::optional<WindowCheck::Found> WindowCheck::findDifference(cairo_surface_t* grab, cairo_surface_t* picture,
                                                              int scale, const std::string& pictureName) {
    // The grab goes in first, so the found pixel's first value is the screen's and its second the
    // picture's, the order describe expects.
    const auto found = gfx::ImageDifference(grab, picture, kTolerance, {}, kBlock).first();
    if (!found) return std::nullopt;
    return Found{found->box, describe(*found, scale, "the window on screen differs from " + pictureName, found->first,
                                      pictureName, found->second)};
}

// Looks only inside the given boxes. The picture is read at the grab's coordinates, so it must be
// at least as large as the grab.
std::optional<WindowCheck::Found> WindowCheck::findBlackness(cairo_surface_t* grab,
                                                             const std::function<Image()>& makePicture, int scale,
                                                             const std::vector<Box>& within) {
    cairo_surface_flush(grab);
    // White where the grab is pure black and the picture is not, black elsewhere:
    // what differs from a black image is what the check looks for. Most grabs show
    // no pure black over a page at all: the picture and the marks are made only for
    // one that does.
    const int width = widthOf(grab), height = heightOf(grab);
    Image picture, marks;
    // One channel above the tolerance is enough; a picture that is itself nearly black there does
    // not count against the window.
    const auto farFromBlack = [](uint32_t argb) {
        return int(argb >> 16 & 0xFF) > kTolerance || int(argb >> 8 & 0xFF) > kTolerance ||
               int(argb & 0xFF) > kTolerance;
    };
    for (Box box : within) {
        // A page may reach past the window: x from -20 to 50 becomes 0 to 50, and one wholly
        // outside becomes an empty range that the loops skip.
        box.x0 = std::clamp(box.x0, 0, width), box.x1 = std::clamp(box.x1, 0, width);
        box.y0 = std::clamp(box.y0, 0, height), box.y1 = std::clamp(box.y1, 0, height);
        for (int y = box.y0; y < box.y1; ++y) {
            const uint32_t* onScreen = rowOf(grab, y);
            for (int x = box.x0; x < box.x1; ++x) {
                // Alpha is masked out, so only the three colour channels have to be zero.
                if ((onScreen[x] & 0xFFFFFFu) != 0) continue;
                if (!picture) {
                    picture = makePicture();
                    cairo_surface_flush(picture.get());
                }
                if (!farFromBlack(rowOf(picture.get(), y)[x])) continue;
                // A new image surface starts out all zero, so only the marked pixels differ from
                // the blank image below.
                if (!marks) marks = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
                rowOf(marks.get(), y)[x] = 0xFFFFFFFFu;
            }
        }
    }
    if (!marks) return std::nullopt;
    // The marks were written behind cairo's back; it has to be told before the surface is used
    // again.
    cairo_surface_mark_dirty(marks.get());
    const auto none = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // With a tolerance of 0 and the same block size as findDifference, the marks are searched by
    // the same means as any other pair of images.
    const auto found = gfx::ImageDifference(marks.get(), none.get(), 0, within, kBlock).first();
    if (!found) return std::nullopt;
    return Found{found->box, describe(*found, scale, "the window on screen showed pure black over a page",
                                      pixelOf(grab, found->x, found->y), "the host's picture of it",
                                      pixelOf(picture.get(), found->x, found->y))};
}

// Gives the finding's text alone, empty when the two images agree.
std::string WindowCheck::difference(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                    const std::string& pictureName) {
    const auto found = findDifference(grab, picture, scale, pictureName);
    return found ? found->text : std::string();
}

std::string WindowCheck::blackness(cairo_surface_t* grab, cairo_surface_t* picture, int scale,
                                   const std::vector<Box>& within) {
    const auto found = findBlackness(
        grab, [picture] { return Image(cairo_surface_reference(picture), cairo_surface_destroy); }, scale, within);
    return found ? found->text : std::string();
}

// The caller owns the returned surface; null means that the window is not viewable or could not be
// read.
cairo_surface_t* WindowCheck::grab(GtkWidget* toplevel) {
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (!window || !gdk_window_is_viewable(window)) return nullptr;
    // The X server's pixels of the window, read straight into the image.
    const int scale = gdk_window_get_scale_factor(window);
    // GDK gives the size in points, so it is multiplied to hold every device pixel.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_window_get_width(window) * scale,
                                                        gdk_window_get_height(window) * scale);
    // With this scale the source lands pixel on pixel: 800 points fill 1600 pixels at scale 2. It
    // is set back to 1 after the copy, as the other functions count in pixels.
    cairo_surface_set_device_scale(image, scale, scale);
    cairo_t* cr = cairo_create(image);
    gdk_cairo_set_source_window(cr, window, 0, 0);
    // Copies the source as it is, instead of blending it with the empty image.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    const bool read = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_set_device_scale(image, 1, 1);
    if (!read) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    // The callers read the pixels directly, so pending drawing has to be in memory first.
    cairo_surface_flush(image);
    return image;
}

}  // namespace host

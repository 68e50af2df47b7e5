#include "platform/gfx/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/Drawing.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"

namespace gfx {
namespace {

using ui::AffineTransform;
using ui::Drawing;
using ui::Rect;

void applyTransform(cairo_t* cr, const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
}

// The outline of the view's layer: its bounds with the corner radius, or the
// rounded corners of its mask.
void shapePath(cairo_t* cr, const ui::View& view, const Rect& bounds) {
    const ui::Layer& layer = view.layer();
    cairo_new_path(cr);
    if (layer.maskedCorners) {
        Drawing::roundedRectPath(cr, bounds, std::max(layer.maskCornerRadii->width, layer.maskCornerRadii->height),
                                 *layer.maskedCorners.get());
    } else {
        Drawing::roundedRectPath(cr, bounds, layer.cornerRadius);
    }
}

// A soft shadow: the shape drawn several times, growing and fading, under the view.
void paintShadow(cairo_t* cr, const ui::View& view, const Rect& b) {
    const ui::Layer& layer = view.layer();
    const double radius = std::max(0.0, layer.shadowRadius.get());
    const int steps = std::max(1, static_cast<int>(std::ceil(radius)));
    cairo_save(cr);
    cairo_translate(cr, layer.shadowOffset->width, layer.shadowOffset->height);
    for (int i = steps; i >= 1; --i) {
        const double grow = radius * i / steps;
        cairo_new_path(cr);
        Drawing::roundedRectPath(cr, Rect(b.x() - grow, b.y() - grow, b.width() + 2 * grow, b.height() + 2 * grow),
                                 layer.cornerRadius + grow);
        Drawing::setColor(cr, layer.shadowColor->withAlpha(layer.shadowColor->a * layer.shadowOpacity / (steps + 1)));
        cairo_fill(cr);
    }
    shapePath(cr, view, b);
    Drawing::setColor(cr, layer.shadowColor->withAlpha(layer.shadowColor->a * layer.shadowOpacity / (steps + 1)));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The border, inside the layer's outline: a line along it, or the whole outline
// filled where the bounds are narrower than the border is wide (a line would
// reach out of them).
void paintBorder(cairo_t* cr, const ui::View& view, const Rect& b) {
    const ui::Layer& layer = view.layer();
    const double w = layer.borderWidth;
    Drawing::setColor(cr, layer.borderColor);
    if (b.width() < w || b.height() < w) {
        shapePath(cr, view, b);
        cairo_fill(cr);
        return;
    }
    cairo_new_path(cr);
    Drawing::roundedRectPath(cr, Rect(b.x() + w / 2, b.y() + w / 2, b.width() - w, b.height() - w),
                             std::max(0.0, layer.cornerRadius - w / 2));
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// The clip's extents in the current user coordinates.
Rect clipExtents(cairo_t* cr) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool clipsSubviews(const ui::View& view) { return view.clipsToBounds() || view.layer().maskedCorners->has_value(); }

// Where the view paints itself as shown now, in its bounds coordinates: its look
// (background, border, shadow) in the bounds it shows, its content (View::draw) in
// its model bounds, which differ while a resize runs.
Rect ownPainting(const ui::View& view, const ui::Presentation& shown) {
    return view.paintedArea(shown.bounds).unionWith(view.paintedArea(view.bounds()));
}

// Whether anything the view and its subviews paint, as shown now, may fall in area
// (in the superview's coordinates). Each level looks at the bounding box of the
// area in its own coordinates, which holds all of it: a yes may be wrong (the
// painting is clipped then), a no never is. A subtree that cannot reach the area is
// left out of the painting whole, without a step into it, and so is a view squashed
// flat, which paints nothing. Callers look only at the subviews whose painting reach
// (ui::View::paintingReach) meets the area (View::forEachSubviewReaching), so that
// is not asked again here.
bool reaches(const ui::View& view, const Rect& area) {
    if (view.isHidden()) return false;
    const ui::Presentation shown = ui::Presentation::of(view);
    if (shown.alpha <= 0.001) return false;
    const ui::AffineTransform toSuperview = shown.transformToSuperview(view.layer().anchorPoint);
    if (!toSuperview.invertible()) return false;
    const Rect local = toSuperview.inverted().apply(area);
    if (ownPainting(view, shown).intersects(local)) return true;
    if (clipsSubviews(view)) return false;
    bool any = false;
    view.forEachSubviewReaching(local, [&](const ui::View& sub) {
        any = reaches(sub, local);
        return !any;
    });
    return any;
}

// A blur that paints nothing but its tint (no subviews, background, shadow or
// border): one fill, whose colour can take the view's opacity. That looks the same
// as the fill in a layer of its own painted at the opacity, without the layer, which
// for a cover is as large as the window.
const ui::VisualEffectView* loneTint(const ui::View& view, const ui::Presentation& shown) {
    const auto* blur = dynamic_cast<const ui::VisualEffectView*>(&view);
    if (!blur || !shown.backgroundColor.isClear()) return nullptr;
    const ui::Layer& layer = view.layer();
    if (layer.shadowOpacity > 0 || (layer.borderWidth > 0 && !layer.borderColor->isClear())) return nullptr;
    for (const auto& sub : view.subviews()) {
        if (!sub->isHidden()) return nullptr;
    }
    return blur;
}

void paintTree(cairo_t* cr, const ui::View& view) {
    if (view.isHidden()) return;
    // What the view shows now: its model values, or those of its running animations.
    const ui::Presentation shown = ui::Presentation::of(view);
    const double alpha = shown.alpha;
    if (alpha <= 0.001) return;
    const ui::Layer& layer = view.layer();
    const Rect& bounds = shown.bounds;
    // A view squashed flat paints nothing; Cairo would take its transform as an
    // error that ends all further painting with cr.
    const AffineTransform toSuperview = shown.transformToSuperview(layer.anchorPoint);
    if (!toSuperview.invertible()) return;

    cairo_save(cr);
    applyTransform(cr, toSuperview);
    const ui::VisualEffectView* tint = alpha < 0.999 ? loneTint(view, shown) : nullptr;
    const bool group = alpha < 0.999 && !tint;
    if (group) cairo_push_group(cr);

    // A repaint of part of the screen clips to it: what lies outside is not drawn,
    // and a view that clips its subviews is left out whole, as is every subview
    // whose painting lies wholly outside.
    const bool clips = clipsSubviews(view);
    const bool ownVisible = ownPainting(view, shown).intersects(clipExtents(cr));
    if (!ownVisible && clips) {
        if (group) cairo_pattern_destroy(cairo_pop_group(cr));
        cairo_restore(cr);
        return;
    }

    if (ownVisible && layer.shadowOpacity > 0) paintShadow(cr, view, bounds);
    if (ownVisible && !shown.backgroundColor.isClear()) {
        shapePath(cr, view, bounds);
        Drawing::setColor(cr, shown.backgroundColor);
        cairo_fill(cr);
    }
    cairo_save(cr);
    if (clips) {
        shapePath(cr, view, bounds);
        cairo_clip(cr);
    }
    if (ownVisible) {
        cairo_save(cr);
        if (tint) tint->drawTint(cr, alpha);
        else view.draw(cr);
        cairo_restore(cr);
    }
    const Rect clip = clipExtents(cr);
    view.forEachSubviewReaching(clip, [&](const ui::View& sub) {
        if (reaches(sub, clip)) paintTree(cr, sub);
        return true;
    });
    cairo_restore(cr);

    if (ownVisible && layer.borderWidth > 0 && !layer.borderColor->isClear()) paintBorder(cr, view, bounds);

    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// The pixels of an opaque surface, freed with it.
const cairo_user_data_key_t kOwnPixels{};

cairo_surface_t* newSurface(double width, double height, double scale, bool opaque) {
    const int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    if (!opaque) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Every pixel of an opaque surface is set to black at once, so its memory is
    // not cleared first (a cleared surface costs a second pass over some MiB).
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    void* pixels = stride > 0 ? std::malloc(size_t(stride) * size_t(h)) : nullptr;
    cairo_surface_t* surface = nullptr;
    if (pixels) {
        surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w,
                                                      h, stride);
        if (cairo_surface_set_user_data(surface, &kOwnPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            std::free(pixels);
            surface = nullptr;
        }
    }
    if (!surface) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

bool savePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

void Painter::paint(cairo_t* cr, const ui::View& view) { paintTree(cr, view); }

void Painter::paintWindows(cairo_t* cr, const std::vector<std::shared_ptr<ui::Window>>& windows) {
    for (const auto& w : windows) {
        w->layoutIfNeeded();
        paintTree(cr, *w);
    }
}

void Painter::repaintWindows(cairo_t* cr, const std::vector<Rect>& areas, bool clear) {
    cairo_save(cr);
    for (const Rect& r : areas) cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    if (clear) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    paintWindows(cr, ui::Window::windows());
    cairo_restore(cr);
}

cairo_surface_t* Painter::render(ui::View& view, double scale, bool opaque) {
    view.layoutIfNeeded();
    const ui::Presentation shown = ui::Presentation::of(view);
    const Rect& b = shown.bounds;
    cairo_surface_t* surface = newSurface(b.width(), b.height(), scale, opaque);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Undo the view's own placement, as it is shown now, so that its bounds fill the surface.
    cairo_translate(cr, -b.x(), -b.y());
    applyTransform(cr, shown.transformToSuperview(view.layer().anchorPoint).inverted());
    paintTree(cr, view);
    cairo_destroy(cr);
    return surface;
}

cairo_surface_t* Painter::renderScreen(double scale) {
    const Rect screen = ui::Screen::bounds();
    cairo_surface_t* surface = newSurface(screen.width(), screen.height(), scale, true);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    paintWindows(cr, ui::Window::windows());
    cairo_destroy(cr);
    return surface;
}

bool Painter::writePng(ui::View& view, const std::filesystem::path& path, double scale) {
    return savePng(render(view, scale, false), path);
}

bool Painter::writeScreenPng(const std::filesystem::path& path, double scale) {
    return savePng(renderScreen(scale), path);
}

}  // namespace gfx

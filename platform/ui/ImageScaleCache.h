#pragma once

#include <cairo.h>

#include <cstddef>
#include <list>
#include <map>
#include <tuple>

#include "platform/ui/Geometry.h"

namespace ui {

// Resampled copies of image parts at the size and sub-pixel place they are painted
// at. Drawing a bitmap at another size than its own resamples it with a smoothing
// filter, and shrinking one runs a convolution over every source pixel, on every
// paint; pages paint the same backgrounds and buttons at the same places again and
// again. A copy is made once, by the same drawing the caller would do, and later
// paints of that part at that device size and sub-pixel offset copy its pixels
// unscaled.
//
// An entry is keyed by the source surface, the part of it (in pixels) and the
// target rectangle in device pixels (its size and its offset from the pixel grid),
// which is all that decides the copy's pixels. Images are immutable, so nothing
// else changes a copy. The cache holds no reference to a source: it follows each
// one through the surface's user data, and the copies of a surface go when the
// surface is destroyed, so that an image nobody holds any more is let go with
// its copies (they could never be painted again) and a later surface at the same
// address starts afresh. The cache is bounded by the bytes of its copies, the
// least recently used going first. Main thread only.
class ImageScaleCache {
public:
    // The cache the images use.
    static ImageScaleCache& shared();

    explicit ImageScaleCache(size_t maxBytes);
    ~ImageScaleCache();
    ImageScaleCache(const ImageScaleCache&) = delete;
    ImageScaleCache& operator=(const ImageScaleCache&) = delete;

    // Paints the part source (in pixels) of surface stretched onto target (in cr's
    // user space) with Cairo's good filter and padded edges, as a mask for the
    // current source when masked is set; the caller has clipped cr to target, and
    // its clip cuts the copy as it would cut the stretched part. Returns false,
    // having drawn nothing, when the part is drawn at its own size or cr's
    // transform is not a plain scale and offset (the caller draws it directly then).
    bool paint(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target, bool masked);

    size_t entryCount() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

private:
    // Surface, source part (x, y, width, height) and the target in device pixels
    // (offset from the pixel grid, width, height).
    using Key = std::tuple<cairo_surface_t*, double, double, double, double, double, double, double, double>;
    struct Entry {
        cairo_surface_t* copy = nullptr;
        size_t bytes = 0;
        std::list<Key>::iterator use;
    };

    // What a followed source carries in its user data.
    struct Source {
        ImageScaleCache* cache;
        cairo_surface_t* surface;
    };

    void evict(size_t incoming);
    // Starts following the surface, unless it is followed already; false when
    // Cairo cannot attach the user data.
    bool follow(cairo_surface_t* surface);
    // Stops following the surface: its copies go.
    void unfollow(cairo_surface_t* surface);
    // The least key of the surface's entries.
    static Key firstKeyOf(cairo_surface_t* surface);
    bool hasCopiesOf(cairo_surface_t* surface) const;
    void dropCopiesOf(cairo_surface_t* surface);
    // Cairo calls it with the Source when a followed surface is destroyed or no
    // longer followed.
    static void sourceGone(void* source);

    size_t maxBytes_;
    // The key of the cache's user data on the surfaces it follows: one per cache.
    cairo_user_data_key_t sourceKey_{};
    size_t bytes_ = 0;
    std::map<Key, Entry> entries_;
    std::list<Key> uses_;  // most recent first
};

}  // namespace ui

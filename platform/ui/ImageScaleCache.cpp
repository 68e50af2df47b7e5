#include "platform/ui/ImageScaleCache.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/ui/Drawing.h"

namespace ui {
namespace {

// The copies of the images' parts: the backgrounds and buttons of the open screen
// at scale 2 or 3 fit; the long run of play keeps the host's heap under 50 MB with
// every screen opened, this bound included.
constexpr size_t kSharedBytes = size_t(8) << 20;

bool sameLength(double a, double b) { return std::fabs(a - b) < 1e-6; }

}  // namespace

ImageScaleCache& ImageScaleCache::shared() {
    static ImageScaleCache cache(kSharedBytes);
    return cache;
}

ImageScaleCache::ImageScaleCache(size_t maxBytes) : maxBytes_(maxBytes) {}

ImageScaleCache::~ImageScaleCache() {
    while (!entries_.empty()) unfollow(std::get<0>(entries_.begin()->first));
}

void ImageScaleCache::evict(size_t incoming) {
    while (!uses_.empty() && bytes_ + incoming > maxBytes_) {
        const auto found = entries_.find(uses_.back());
        cairo_surface_t* surface = std::get<0>(found->first);
        bytes_ -= found->second.bytes;
        cairo_surface_destroy(found->second.copy);
        entries_.erase(found);
        uses_.pop_back();
        if (!hasCopiesOf(surface)) unfollow(surface);
    }
}

bool ImageScaleCache::follow(cairo_surface_t* surface) {
    if (cairo_surface_get_user_data(surface, &sourceKey_)) return true;
    auto source = std::make_unique<Source>(Source{this, surface});
    if (cairo_surface_set_user_data(surface, &sourceKey_, source.get(), &ImageScaleCache::sourceGone) !=
        CAIRO_STATUS_SUCCESS)
        return false;
    source.release();  // the surface owns it now
    return true;
}

void ImageScaleCache::unfollow(cairo_surface_t* surface) {
    // Cairo hands the old user data to sourceGone, which drops the copies.
    cairo_surface_set_user_data(surface, &sourceKey_, nullptr, nullptr);
}

void ImageScaleCache::sourceGone(void* source) {
    const std::unique_ptr<Source> gone(static_cast<Source*>(source));
    gone->cache->dropCopiesOf(gone->surface);
}

ImageScaleCache::Key ImageScaleCache::firstKeyOf(cairo_surface_t* surface) {
    constexpr double least = -std::numeric_limits<double>::infinity();
    return {surface, least, least, least, least, least, least, least, least};
}

bool ImageScaleCache::hasCopiesOf(cairo_surface_t* surface) const {
    const auto first = entries_.lower_bound(firstKeyOf(surface));
    return first != entries_.end() && std::get<0>(first->first) == surface;
}

void ImageScaleCache::dropCopiesOf(cairo_surface_t* surface) {
    auto entry = entries_.lower_bound(firstKeyOf(surface));
    while (entry != entries_.end() && std::get<0>(entry->first) == surface) {
        bytes_ -= entry->second.bytes;
        cairo_surface_destroy(entry->second.copy);
        uses_.erase(entry->second.use);
        entry = entries_.erase(entry);
    }
}

bool ImageScaleCache::paint(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target,
                            bool masked) {
    cairo_matrix_t ctm;
    if (!Drawing::pixelMatrix(cr, ctm)) return false;
    const double x = target.x() * ctm.xx + ctm.x0, y = target.y() * ctm.yy + ctm.y0;
    const double w = target.width() * ctm.xx, h = target.height() * ctm.yy;
    if (sameLength(w, source.width()) && sameLength(h, source.height())) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || w <= 0 || h <= 0) return false;
    const double left = std::floor(x), top = std::floor(y);
    const double dx = x - left, dy = y - top;
    const double width = std::ceil(dx + w), height = std::ceil(dy + h);
    // A copy bigger than half the cache would push out most of it.
    if (width * height * 4 > double(maxBytes_) / 2) return false;

    const Key key{surface, source.x(), source.y(), source.width(), source.height(), dx, dy, w, h};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
        if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(copy);
            return false;
        }
        // The part resampled as the caller's pattern would resample it, in pixels
        // relative to the copy's corner on the pixel grid, its edges padded out to
        // the copy's; the caller's clip cuts it as it would cut the pattern.
        cairo_t* c = cairo_create(copy);
        cairo_pattern_t* pattern = Drawing::partPattern(surface, source);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, source.width() / w, source.height() / h);
        cairo_matrix_translate(&m, -dx, -dy);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        Drawing::paintPattern(c, pattern, false);
        cairo_destroy(c);
        cairo_surface_flush(copy);

        const size_t bytes = size_t(cairo_image_surface_get_stride(copy)) * size_t(height);
        evict(bytes);
        if (!follow(surface)) {
            cairo_surface_destroy(copy);
            return false;
        }
        uses_.push_front(key);
        found = entries_.emplace(key, Entry{copy, bytes, uses_.begin()}).first;
        bytes_ += bytes;
    } else {
        uses_.splice(uses_.begin(), uses_, found->second.use);
    }

    // The copy's pixels land on the pixels they were made for: user space through
    // the transform to the pixels, less the copy's corner.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(found->second.copy);
    cairo_matrix_t m = ctm;
    m.x0 -= left;
    m.y0 -= top;
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    Drawing::paintPattern(cr, pattern, masked);
    return true;
}

}  // namespace ui

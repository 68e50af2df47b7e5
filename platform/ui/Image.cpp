#include "platform/ui/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/Bundle.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/ImageScaleCache.h"
#include "platform/ui/Screen.h"

namespace ui {
namespace {

// Animated images keep at most this many frames.
constexpr size_t kMaxFrames = 300;

// A premultiplied ARGB32 copy of the pixbuf (RGB or RGBA, 8 bits per sample).
cairo_surface_t* surfaceFromPixbuf(const GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    const guint8* src = gdk_pixbuf_read_pixels(pixbuf);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int dstStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guint8* s = src + size_t(y) * size_t(srcStride);
        auto* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(dstStride));
        for (int x = 0; x < width; ++x, s += channels) {
            const uint32_t a = alpha ? s[3] : 255;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            d[x] = a << 24 | pre(s[0]) << 16 | pre(s[1]) << 8 | pre(s[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The number of image blocks in a GIF stream (0 when it is not one), so that the
// frames of an endlessly looping animation are read once.
size_t gifFrameCount(std::string_view d) {
    if (d.size() < 13 || (d.substr(0, 6) != "GIF87a" && d.substr(0, 6) != "GIF89a")) return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(d[i]); };
    auto colorTableSize = [](unsigned char flags) { return flags & 0x80 ? 3 * (size_t(1) << ((flags & 7) + 1)) : 0; };
    size_t p = 13 + colorTableSize(byte(10));
    auto skipSubBlocks = [&] {
        while (p < d.size()) {
            const size_t n = byte(p++);
            if (n == 0) return true;
            p += n;
        }
        return false;
    };
    size_t frames = 0;
    while (p < d.size()) {
        const unsigned char block = byte(p++);
        if (block == 0x21) {  // extension: label, then sub-blocks
            ++p;
            if (!skipSubBlocks()) break;
        } else if (block == 0x2C) {  // image: descriptor, colour table, code size, data
            if (p + 9 > d.size()) break;
            p += 9 + colorTableSize(byte(p + 8)) + 1;
            ++frames;
            if (!skipSubBlocks()) break;
        } else {
            break;  // the trailer, or damage
        }
    }
    return frames;
}

struct Decoded {
    std::vector<cairo_surface_t*> frames;
    double frameDuration = 0;
};

void readAnimation(GdkPixbufAnimation* animation, size_t count, Decoded& out) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal time{0, 0};
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &time);
    for (size_t i = 0; i < std::min(count, kMaxFrames); ++i) {
        cairo_surface_t* frame = surfaceFromPixbuf(gdk_pixbuf_animation_iter_get_pixbuf(iter));
        if (!frame) break;
        out.frames.push_back(frame);
        const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
        if (delay < 0) break;  // the last frame of an animation that does not loop
        if (i == 0) out.frameDuration = delay / 1000.0;
        g_time_val_add(&time, glong(delay) * 1000);
        gdk_pixbuf_animation_iter_advance(iter, &time);
    }
    g_object_unref(iter);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// A PNG read by Cairo's own reader straight into a premultiplied ARGB32 surface:
// no pixel buffer between, no copy, and no loader module to load for the first
// image. Nothing when the bytes are not a PNG Cairo reads.
cairo_surface_t* readPng(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, kSignature.size()) != kSignature) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* rest = static_cast<std::string_view*>(closure);
            if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, rest->data(), length);
            rest->remove_prefix(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) return surface;
    // An opaque PNG comes as RGB24; every decoded image is ARGB32.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                       cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(argb);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (cairo_surface_status(argb) == CAIRO_STATUS_SUCCESS) return argb;
    cairo_surface_destroy(argb);
    return nullptr;
}

// Whether a picture that declares width x height pixels in frames frames fits the
// pixel budget; one that does not is logged, in one line.
bool fitsBudget(uint64_t width, uint64_t height, size_t frames) {
    const uint64_t pixels = width * height * std::max<uint64_t>(1, frames);
    if (pixels <= Image::kMaxPixels) return true;
    base::log("Image: refused a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels" +
              (frames > 1 ? " in " + std::to_string(frames) + " frames" : std::string()) +
              ", over the budget of 4096 x 2048 pixels; nothing decoded");
    return false;
}

// The width and height in a PNG's header chunk; nothing when the bytes are no PNG
// or too short to hold it.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, kSignature.size()) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

// What the loader's header check found: the frames the picture will be read in,
// and whether it was refused.
struct HeaderCheck {
    size_t frames = 1;
    bool refused = false;
};

// The loader has read the header: a picture over the budget stops it there, before
// it makes any pixel buffer (a size of 0 tells a loader to give up).
void onSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    auto* check = static_cast<HeaderCheck*>(data);
    if (fitsBudget(uint64_t(std::max(width, 0)), uint64_t(std::max(height, 0)), check->frames)) return;
    check->refused = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

std::optional<Decoded> decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    if (const auto size = pngSize(bytes); size && !fitsBudget(size->first, size->second, 1)) return std::nullopt;
    if (cairo_surface_t* png = readPng(bytes)) return Decoded{{png}, 0};
    const size_t gifFrames = gifFrameCount(bytes);
    HeaderCheck check{std::clamp<size_t>(gifFrames, 1, kMaxFrames), false};
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &check);
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error);
    g_clear_error(&error);
    ok = gdk_pixbuf_loader_close(loader, &error) && ok && !check.refused;
    g_clear_error(&error);
    Decoded out;
    GdkPixbufAnimation* animation = ok ? gdk_pixbuf_loader_get_animation(loader) : nullptr;
    if (animation && !gdk_pixbuf_animation_is_static_image(animation) && gifFrames > 1) {
        readAnimation(animation, gifFrames, out);
    } else if (GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) {
        // Photos carry their orientation in EXIF; the image is shown upright.
        GdkPixbuf* upright = gdk_pixbuf_apply_embedded_orientation(pixbuf);
        if (cairo_surface_t* surface = surfaceFromPixbuf(upright ? upright : pixbuf)) out.frames.push_back(surface);
        if (upright) g_object_unref(upright);
    }
    g_object_unref(loader);
    if (out.frames.empty()) return std::nullopt;
    return out;
}

// Scales to try for a bundle image, the screen's first.
std::vector<int> scaleOrder() {
    const int screen = std::clamp(static_cast<int>(std::lround(Screen::scale())), 1, 3);
    std::vector<int> order{screen};
    for (int s : {3, 2, 1})
        if (s != screen) order.push_back(s);
    return order;
}

// Bundle images already decoded, by file and name. Pages bind the same few images
// again and again, and decoding a PNG costs far more than drawing it; images are
// immutable, so one decoded image serves every caller. An entry holds the
// file's identity, size and change time, so a file replaced or rewritten on disk is
// read again. An image stays known while anything holds it; besides, the most
// recently used ones are kept, up to kKeptBytes of pixels, so that the frames of an
// animation and a page opened again are not decoded anew, while the images of the
// pages closed long ago are let go. Main thread only.
using NamedKey = std::pair<std::string, std::string>;  // file, name

struct NamedImage {
    struct Version {
        ino_t inode = 0;
        off_t size = 0;
        time_t seconds = 0;
        long nanoseconds = 0;
        double scale = 1;
        bool operator==(const Version&) const = default;
    };
    Version version;
    std::weak_ptr<const Image> image;
    // Set while the image is among the kept ones, with its place in their order.
    std::shared_ptr<const Image> kept;
    std::list<NamedKey>::iterator use;
};

constexpr size_t kKeptBytes = size_t(8) << 20;

size_t pixelBytes(const Image& image) {
    auto bytesOf = [](cairo_surface_t* surface) {
        return static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
               static_cast<size_t>(cairo_image_surface_get_height(surface));
    };
    if (image.frames().empty()) return bytesOf(image.surface());
    size_t bytes = 0;
    for (cairo_surface_t* frame : image.frames()) bytes += bytesOf(frame);
    return bytes;
}

class NamedImages {
public:
    std::shared_ptr<const Image> find(const NamedKey& key, const NamedImage::Version& version) {
        const auto found = entries_.find(key);
        if (found == entries_.end() || !(found->second.version == version)) return nullptr;
        auto image = found->second.image.lock();
        if (image) keep(found);
        return image;
    }
    void add(const NamedKey& key, const NamedImage::Version& version, const std::shared_ptr<const Image>& image) {
        if (auto old = entries_.find(key); old != entries_.end()) forget(old);
        std::erase_if(entries_, [](const auto& entry) { return !entry.second.kept && entry.second.image.expired(); });
        keep(entries_.insert_or_assign(key, NamedImage{version, image, nullptr, {}}).first);
    }

private:
    using Entries = std::map<NamedKey, NamedImage>;

    // Puts the entry's image first among the kept ones, letting go of the least
    // recently used beyond the bound (the newest always stays).
    void keep(Entries::iterator entry) {
        if (entry->second.kept) {
            uses_.splice(uses_.begin(), uses_, entry->second.use);
            return;
        }
        entry->second.kept = entry->second.image.lock();
        uses_.push_front(entry->first);
        entry->second.use = uses_.begin();
        keptBytes_ += pixelBytes(*entry->second.kept);
        while (uses_.size() > 1 && keptBytes_ > kKeptBytes) forget(entries_.find(uses_.back()));
    }
    // Takes the entry's image out of the kept ones.
    void forget(Entries::iterator entry) {
        if (!entry->second.kept) return;
        keptBytes_ -= pixelBytes(*entry->second.kept);
        entry->second.kept.reset();
        uses_.erase(entry->second.use);
    }

    Entries entries_;
    std::list<NamedKey> uses_;  // the kept ones, most recently used first
    size_t keptBytes_ = 0;
};

NamedImages& namedImages() {
    static NamedImages images;
    return images;
}

}  // namespace

Image::Image(cairo_surface_t* surface, double scale, std::string name)
    : surface_(surface), scale_(scale > 0 ? scale : 1), name_(std::move(name)) {}

Image::~Image() {
    for (cairo_surface_t* frame : frames_) cairo_surface_destroy(frame);
    cairo_surface_destroy(surface_);
}

std::shared_ptr<const Image> Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    const base::Bundle bundle = base::Bundle::main();
    const std::string stem = base::hasSuffix(name, ".png") ? name.substr(0, name.size() - 4) : name;
    for (int scale : scaleOrder()) {
        const std::string file = scale == 1 ? stem + ".png" : stem + "@" + std::to_string(scale) + "x.png";
        if (auto path = bundle.pathForResource(file, ""))
            if (auto image = loadBundleFile(*path, scale, name)) return image;
    }
    // Another kind of file, by its full name ("x.jpg", "x.gif").
    if (auto path = bundle.pathForResource(name, "")) return loadBundleFile(*path, 1, name);
    return nullptr;
}

std::shared_ptr<const Image> Image::loadBundleFile(const std::filesystem::path& path, double scale,
                                                   const std::string& name) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    const NamedImage::Version version{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
                                      scale};
    NamedImages& cache = namedImages();
    const NamedKey key{path.string(), name};
    if (auto found = cache.find(key, version)) return found;
    auto bytes = base::Files::readFile(path);
    if (!bytes) return nullptr;
    auto image = std::const_pointer_cast<Image>(fromBytes(*bytes, scale));
    if (!image) return nullptr;
    image->name_ = name;
    cache.add(key, version, image);
    return image;
}

std::shared_ptr<const Image> Image::fromFile(const std::filesystem::path& path, double scale) {
    auto bytes = base::Files::readFile(path);
    if (!bytes) return nullptr;
    auto image = std::const_pointer_cast<Image>(fromBytes(*bytes, scale));
    if (image) image->name_ = path.filename().string();
    return image;
}

std::shared_ptr<const Image> Image::fromBytes(const std::string& bytes, double scale) {
    auto decoded = decode(bytes);
    if (!decoded) return nullptr;
    std::shared_ptr<Image> image(new Image(cairo_surface_reference(decoded->frames.front()), scale, ""));
    if (decoded->frames.size() > 1) {
        image->frames_ = std::move(decoded->frames);
        image->frameDuration_ = decoded->frameDuration > 0 ? decoded->frameDuration : 0.1;
    } else {
        cairo_surface_destroy(decoded->frames.front());
    }
    return image;
}

std::shared_ptr<const Image> Image::fromSurface(cairo_surface_t* surface, double scale, std::string name) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return nullptr;
    }
    return std::shared_ptr<Image>(new Image(cairo_surface_reference(surface), scale, std::move(name)));
}

std::shared_ptr<const Image> Image::withColor(const Color& color, Size size) {
    const int w = std::max(1, static_cast<int>(std::ceil(size.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    Drawing::setColor(cr, color);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return std::shared_ptr<Image>(new Image(surface, 1, ""));
}

std::shared_ptr<const Image> Image::empty() {
    // Immutable, so one instance serves every caller.
    static const std::shared_ptr<const Image> image(
        new Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0), 1, ""));
    return image;
}

std::shared_ptr<Image> Image::copy() const {
    std::shared_ptr<Image> out(new Image(cairo_surface_reference(surface_), scale_, name_));
    for (cairo_surface_t* frame : frames_) out->frames_.push_back(cairo_surface_reference(frame));
    out->frameDuration_ = frameDuration_;
    out->capInsets_ = capInsets_;
    out->renderingMode_ = renderingMode_;
    return out;
}

Size Image::size() const {
    return {cairo_image_surface_get_width(surface_) / scale_, cairo_image_surface_get_height(surface_) / scale_};
}

std::shared_ptr<const Image> Image::resizable(EdgeInsets capInsets) const {
    auto out = copy();
    out->capInsets_ = capInsets;
    return out;
}

std::shared_ptr<const Image> Image::withRenderingMode(RenderingMode mode) const {
    auto out = copy();
    out->renderingMode_ = mode;
    return out;
}

std::string Image::pngData() const {
    std::string out;
    cairo_surface_write_to_png_stream(
        surface_,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

std::string Image::jpegData(double quality) const {
    // JPEG has no alpha: the colours stay premultiplied, as if laid over black.
    cairo_surface_flush(surface_);
    const int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    if (width <= 0 || height <= 0 || !data) return {};
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    if (!pixbuf) return {};
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        guchar* d = pixels + size_t(y) * size_t(rowstride);
        for (int x = 0; x < width; ++x, d += 3) {
            d[0] = guchar(s[x] >> 16), d[1] = guchar(s[x] >> 8), d[2] = guchar(s[x]);
        }
    }
    const std::string level = std::to_string(static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    std::string out;
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", &error, "quality", level.c_str(), nullptr)) {
        out.assign(buffer, size);
    }
    g_clear_error(&error);
    g_free(buffer);
    g_object_unref(pixbuf);
    return out;
}

void Image::drawPart(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target,
                     const std::optional<Color>& tint) const {
    if (source.isEmpty() || target.isEmpty()) return;
    const Rect pixels{source.x() * scale_, source.y() * scale_, source.width() * scale_, source.height() * scale_};
    cairo_save(cr);
    if (tint) Drawing::setColor(cr, *tint);
    cairo_new_path(cr);
    cairo_rectangle(cr, target.x(), target.y(), target.width(), target.height());
    cairo_clip(cr);
    // A part drawn at another size than its own comes from a resampled copy made once.
    if (ImageScaleCache::shared().paint(cr, surface, pixels, target, tint.has_value())) {
        cairo_restore(cr);
        return;
    }
    // A part drawn at its own size on whole pixels needs no resampling: the image
    // moved by whole pixels and cut by the clip gives the same pixels, which Cairo
    // copies in one plain pass instead of sampling a padded part.
    cairo_matrix_t ctm;
    if (Drawing::pixelMatrix(cr, ctm)) {
        const double x = target.x() * ctm.xx + ctm.x0, y = target.y() * ctm.yy + ctm.y0;
        auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
        if (std::fabs(target.width() * ctm.xx - pixels.width()) < 1e-6 &&
            std::fabs(target.height() * ctm.yy - pixels.height()) < 1e-6 && whole(x) && whole(y) &&
            whole(pixels.x()) && whole(pixels.y())) {
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
            cairo_matrix_t m;
            cairo_matrix_init(&m, ctm.xx, 0, 0, ctm.yy, ctm.x0 - std::round(x) + pixels.x(),
                              ctm.y0 - std::round(y) + pixels.y());
            cairo_pattern_set_matrix(pattern, &m);
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
            Drawing::paintPattern(cr, pattern, tint.has_value());
            cairo_restore(cr);
            return;
        }
    }
    // The source part on its own, so that smoothing at its edges never mixes in the
    // pixels next to it (a neighbouring slice).
    cairo_pattern_t* pattern = Drawing::partPattern(surface, pixels);
    // Pattern space is the part's pixels; user space maps the part onto target.
    cairo_matrix_t m;
    const double sx = pixels.width() / target.width(), sy = pixels.height() / target.height();
    cairo_matrix_init_scale(&m, sx, sy);
    cairo_matrix_translate(&m, -target.x(), -target.y());
    cairo_pattern_set_matrix(pattern, &m);
    // Stretched edges keep their colour instead of fading out.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    Drawing::paintPattern(cr, pattern, tint.has_value());
    cairo_restore(cr);
}

void Image::drawWhole(cairo_t* cr, cairo_surface_t* surface, const Rect& target,
                      const std::optional<Color>& tint) const {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;
    const Size s = size();
    cairo_matrix_init_scale(&m, s.width * scale_ / target.width(), s.height * scale_ / target.height());
    cairo_matrix_translate(&m, -target.x(), -target.y());
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_save(cr);
    if (tint) {
        Drawing::setColor(cr, *tint);
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

void Image::drawInRect(cairo_t* cr, const Rect& rect, ContentMode mode, const std::optional<Color>& tint,
                       size_t frame) const {
    const Size s = size();
    if (rect.isEmpty() || s.width <= 0 || s.height <= 0) return;
    cairo_surface_t* surface = frames_.empty() ? surface_ : frames_[frame % frames_.size()];
    const std::optional<Color> fill = renderingMode_ == RenderingMode::AlwaysTemplate ? tint : std::nullopt;
    const Rect whole{0, 0, s.width, s.height};

    if (capInsets_ && (mode == ContentMode::ScaleToFill || mode == ContentMode::Redraw)) {
        // Nine slices: the corners keep their size, the edges stretch one way and
        // the middle both ways. Caps wider than the target shrink in proportion.
        const EdgeInsets& c = *capInsets_;
        const double l = std::clamp(c.left, 0.0, s.width), r = std::clamp(c.right, 0.0, s.width - l);
        const double t = std::clamp(c.top, 0.0, s.height), b = std::clamp(c.bottom, 0.0, s.height - t);
        const double fx = l + r > rect.width() ? rect.width() / (l + r) : 1;
        const double fy = t + b > rect.height() ? rect.height() / (t + b) : 1;
        const double srcX[4] = {0, l, s.width - r, s.width}, srcY[4] = {0, t, s.height - b, s.height};
        const double dstX[4] = {rect.x(), rect.x() + l * fx, rect.maxX() - r * fx, rect.maxX()};
        const double dstY[4] = {rect.y(), rect.y() + t * fy, rect.maxY() - b * fy, rect.maxY()};
        // Caps that leave no middle (each half the image) stretch the one pixel where
        // they meet, as the phone does.
        const double px = 1 / scale_;
        const auto middle = [px, this](double from, double to, double size) {
            if (to - from >= px) return std::pair<double, double>{from, to - from};
            const double pixel = std::floor(from * scale_ - 0.5) / scale_;
            return std::pair<double, double>{std::clamp(pixel, 0.0, std::max(0.0, size - px)), std::min(px, size)};
        };
        const auto midX = middle(srcX[1], srcX[2], s.width);
        const auto midY = middle(srcY[1], srcY[2], s.height);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const double x = col == 1 ? midX.first : srcX[col];
                const double w = col == 1 ? midX.second : srcX[col + 1] - srcX[col];
                const double y = row == 1 ? midY.first : srcY[row];
                const double h = row == 1 ? midY.second : srcY[row + 1] - srcY[row];
                drawPart(cr, surface, {x, y, w, h},
                         {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]}, fill);
            }
        }
        return;
    }

    Rect target = rect;
    switch (mode) {
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            const double fit = std::min(rect.width() / s.width, rect.height() / s.height);
            const double cover = std::max(rect.width() / s.width, rect.height() / s.height);
            const double k = mode == ContentMode::ScaleAspectFit ? fit : cover;
            target = {rect.midX() - s.width * k / 2, rect.midY() - s.height * k / 2, s.width * k, s.height * k};
            break;
        }
        case ContentMode::Center:
            target = {rect.midX() - s.width / 2, rect.midY() - s.height / 2, s.width, s.height};
            break;
        case ContentMode::TopLeft: target = {rect.x(), rect.y(), s.width, s.height}; break;
        default: break;
    }
    // Turned or sheared, a clip is no whole-pixel rectangle any more and cutting
    // to it costs many times the drawing. An image that stays inside rect needs no
    // cut: it is drawn as it is, the filter smoothing its edges where the clip
    // would have cut them.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const bool inside = target.minX() >= rect.minX() && target.minY() >= rect.minY() &&
                        target.maxX() <= rect.maxX() && target.maxY() <= rect.maxY();
    if ((m.xy != 0 || m.yx != 0) && inside) {
        drawWhole(cr, surface, target, fill);
        return;
    }
    // Whatever spills out of rect (aspect fill, centre) is cut off.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
    drawPart(cr, surface, whole, target, fill);
    cairo_restore(cr);
}

}  // namespace ui

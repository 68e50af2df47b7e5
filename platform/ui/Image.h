#pragma once

#include <cairo.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Geometry.h"

namespace ui {

// A decoded bitmap (PNG, JPEG or GIF) held as a Cairo image surface, with its
// scale (pixels per point), the name it was loaded by, and how it stretches.
// Images are immutable and shared (std::shared_ptr<const Image>).
//
// Pictures come from outside (downloads, files the servers named): a picture whose
// header declares more than kMaxPixels, the frames of an animation counted
// together, is refused from its header, before any pixel is decoded, with one line
// in the log.
class Image {
public:
    enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

    // The most pixels a picture may have: 4096 x 2048, 32 MiB decoded. The largest
    // screen of the host's device profiles, 812 x 375 points, is 1624 x 750 pixels
    // at scale 2 (1.2 million); the budget holds nearly seven such screens, room
    // for a picture drawn at scale 3, one that scrolls, or the frames of a short
    // animation, while an all-black PNG of a few kilobytes can no longer ask for
    // gigabytes.
    static constexpr size_t kMaxPixels = size_t(4096) * 2048;

    // A bundle image by name: "VADUVIVO.bundle/x", "VEVUZ.bundle/x" or a plain name,
    // with or without ".png"; "@2x"/"@3x" files are found and give the scale. A
    // missing image gives nullptr, silently. A file is decoded once: later calls for
    // the same name share the image until the file changes on disk.
    static std::shared_ptr<const Image> named(const std::string& name);
    static std::shared_ptr<const Image> fromFile(const std::filesystem::path& path, double scale = 1);
    static std::shared_ptr<const Image> fromBytes(const std::string& bytes, double scale = 1);
    static std::shared_ptr<const Image> fromSurface(cairo_surface_t* surface, double scale, std::string name = "");
    // A 1 x 1 point image of one colour.
    static std::shared_ptr<const Image> withColor(const Color& color, Size size = {1, 1});
    // An image of 0 x 0 points that draws nothing. Unlike no image (nullptr) it is a
    // value: a button state given it shows no image instead of the normal state's.
    static std::shared_ptr<const Image> empty();

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Size size() const;  // in points
    double scale() const { return scale_; }
    const std::string& name() const { return name_; }
    cairo_surface_t* surface() const { return surface_; }
    // The frames of an animated GIF (the first frame is surface()); empty otherwise.
    const std::vector<cairo_surface_t*>& frames() const { return frames_; }
    double frameDuration() const { return frameDuration_; }

    // Stretchable copies: the cap insets (in points) stay, the middle stretches.
    std::shared_ptr<const Image> resizable(EdgeInsets capInsets) const;
    std::shared_ptr<const Image> withRenderingMode(RenderingMode mode) const;
    const std::optional<EdgeInsets>& capInsets() const { return capInsets_; }
    RenderingMode renderingMode() const { return renderingMode_; }

    // The encoded image; empty when it cannot be encoded (an empty image).
    std::string pngData() const;
    std::string jpegData(double quality) const;

    // Draws the image into rect with the content mode's placement (tint for
    // template images), honouring cap insets by nine-slice stretching. frame picks
    // a frame of an animated image (modulo their number).
    void drawInRect(cairo_t* cr, const Rect& rect, ContentMode mode, const std::optional<Color>& tint = {},
                    size_t frame = 0) const;

private:
    // Takes over the reference to surface.
    Image(cairo_surface_t* surface, double scale, std::string name);
    // The image of one bundle file, decoded once per file, name and scale.
    static std::shared_ptr<const Image> loadBundleFile(const std::filesystem::path& path, double scale,
                                                       const std::string& name);
    std::shared_ptr<Image> copy() const;
    void drawPart(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target,
                  const std::optional<Color>& tint) const;
    // The whole surface onto target, uncut: what lies beyond its edges stays clear.
    void drawWhole(cairo_t* cr, cairo_surface_t* surface, const Rect& target, const std::optional<Color>& tint) const;
    cairo_surface_t* surface_;
    std::vector<cairo_surface_t*> frames_;
    double frameDuration_ = 0;
    double scale_;
    std::string name_;
    std::optional<EdgeInsets> capInsets_;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
};

}  // namespace ui

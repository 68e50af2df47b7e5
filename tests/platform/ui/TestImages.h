#pragma once

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Response.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace testsupport {

// Images for the view tests: drawn surfaces, pixels read back, encoded images and
// the replies that serve them.

// A surface that frees itself.
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Draws into a transparent ARGB surface of width x height points at scale 1.
inline Surface drawn(int width, int height, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return Surface(s, &cairo_surface_destroy);
}

// The pixel at (x, y), un-premultiplied, components 0..255 in r, g, b, a.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool isClear() const { return a == 0; }
    // Within tolerance of the colour (alpha included).
    bool near(const ui::Color& c, int tolerance = 8) const {
        auto close = [&](int v, double want) { return std::abs(v - int(want * 255 + 0.5)) <= tolerance; };
        return close(a, c.a) && (c.a == 0 || (close(r, c.r) && close(g, c.g) && close(b, c.b)));
    }
};

inline Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const uint32_t v = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
    Pixel p;
    p.a = int(v >> 24);
    if (p.a == 0) return p;
    auto un = [&](uint32_t c) { return int((c * 255 + p.a / 2) / uint32_t(p.a)); };
    p.r = un(v >> 16 & 0xFF), p.g = un(v >> 8 & 0xFF), p.b = un(v & 0xFF);
    return p;
}

// The bytes of a surface's rows [top, bottom) (to its last row when bottom is
// -1), for comparing two drawings.
inline std::string rowsOf(cairo_surface_t* s, int top = 0, int bottom = -1) {
    if (bottom < 0) bottom = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
    return std::string(data + top * stride, size_t((bottom - top) * stride));
}

// Pixels in the rectangle [x0, x1) x [y0, y1) that satisfy pred.
inline int countPixels(cairo_surface_t* s, int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(pixelAt(s, x, y))) ++n;
    return n;
}

// A GIF of 2 x 2 pixels per frame, each frame one palette colour (0 red, 1 blue),
// looping, with the given delay in hundredths of a second. The image data uses a
// clear code before every pixel, so every code is three bits wide.
inline std::string gif(const std::vector<int>& frames, int delay) {
    std::string out = "GIF89a";
    out += std::string("\x02\x00\x02\x00", 4);
    out += std::string("\xF0\x00\x00", 3);               // a global table of two colours
    out += std::string("\xFF\x00\x00\x00\x00\xFF", 6);  // red, blue
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int index : frames) {
        out += std::string("\x21\xF9\x04\x00", 4);
        out += char(delay), out += '\0', out += '\0', out += '\0';
        out += std::string("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);
        out += '\x02';  // minimum code size: clear 4, end 5
        std::vector<int> codes;
        for (int i = 0; i < 4; ++i) codes.push_back(4), codes.push_back(index);
        codes.push_back(5);
        std::string data;
        unsigned bits = 0, count = 0;
        for (int code : codes) {
            bits |= unsigned(code) << count;
            count += 3;
            while (count >= 8) data += char(bits & 0xFF), bits >>= 8, count -= 8;
        }
        if (count) data += char(bits & 0xFF);
        out += char(data.size()) + data + '\0';
    }
    out += ';';
    return out;
}

// PNG bytes of a square of one colour.
inline std::string pngOf(const ui::Color& colour, int side = 4) {
    return ui::Image::withColor(colour, {double(side), double(side)})->pngData();
}

// A PNG of width x height pixels, 1-bit grey and all black: a few kilobytes for a
// picture of any size, so that a test can declare far more pixels than it sends.
inline std::string blankPng(uint32_t width, uint32_t height) {
    auto bigEndian = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    auto chunk = [&](const char* type, const std::string& data) {
        const std::string typed = std::string(type, 4) + data;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()));
        return bigEndian(uint32_t(data.size())) + typed + bigEndian(uint32_t(crc));
    };
    // Each row: filter type 0, then the row's bits, all zero.
    const std::string rows(size_t(1 + (width + 7) / 8) * height, '\0');
    std::string packed(compressBound(uLong(rows.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
              uLong(rows.size()), 9);
    packed.resize(packedSize);
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x01\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

// image's bytes (a GIF or a baseline JPEG) with the size their header declares
// changed to width x height, the data left as it is.
inline std::string withDeclaredSize(std::string image, uint16_t width, uint16_t height) {
    if (image.compare(0, 3, "GIF") == 0) {
        image[6] = char(width & 0xFF), image[7] = char(width >> 8);
        image[8] = char(height & 0xFF), image[9] = char(height >> 8);
        return image;
    }
    const size_t frame = image.find("\xFF\xC0");
    if (frame == std::string::npos || frame + 9 > image.size()) return image;
    image[frame + 5] = char(height >> 8), image[frame + 6] = char(height & 0xFF);
    image[frame + 7] = char(width >> 8), image[frame + 8] = char(width & 0xFF);
    return image;
}

// A reply with body (status 200 unless given).
inline net::Response replyWith(std::string body, int status = 200) {
    net::Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

}  // namespace testsupport

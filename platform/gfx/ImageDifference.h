#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace gfx {

// Where two ARGB images of one size differ: pixels compared channel by channel,
// with a tolerance, in tiles of kTile pixels. The first differing tile in reading
// order is grown over the differing tiles that touch it, side by side or corner to
// corner, so that one difference is reported whole. The repaint check compares the
// picture kept by repainting marked areas with a full painting; the host's window
// check compares the window the X server shows with the screenshot of it.
class ImageDifference {
public:
    static constexpr int kTile = 8;

    // A rectangle of pixels; x1 and y1 lie past its end.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        void add(const Box& other);
    };
    struct Found {
        Box box;            // the differing pixels that touch the first difference
        int x = 0, y = 0;   // the first differing pixel of those, in reading order
        uint32_t first = 0, second = 0;  // its values in the two images (ARGB)
    };

    // Compares a with b within the boxes (the whole images when none are given); a
    // pixel differs when a channel is more than tolerance levels off. With a block
    // of more than 1, only squares of block x block differing pixels count (found
    // at their top left pixel): lines thinner than that, as two drawings of one
    // curve anti-aliased apart leave, are no difference. Both are ARGB32 image
    // surfaces of one size.
    ImageDifference(cairo_surface_t* a, cairo_surface_t* b, int tolerance, const std::vector<Box>& within = {},
                    int block = 1);

    // The first difference, or none.
    std::optional<Found> first() const;

private:
    struct Tile {
        Box box;             // its differing pixels
        int x = -1, y = -1;  // the first of them in reading order
        uint32_t first = 0, second = 0;
    };

    void add(int x, int y, const Box& pixels, uint32_t first, uint32_t second);

    int columns_, rows_;
    std::vector<Tile> tiles_;
};

}  // namespace gfx

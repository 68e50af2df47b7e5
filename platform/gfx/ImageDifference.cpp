/*
 * Finds where two images differ and reports the first difference as one connected patch. The
 * constructor does all the pixel work: it scans the given boxes row by row and files each
 * differing square under the tile of its top left pixel. The images are not needed afterwards,
 * since first() works on the tile grid alone, flooding outward from the first marked tile.
 */
#include "platform/gfx/ImageDifference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace gfx {
namespace {

// Compares the four bytes separately, so a small step in a high channel does not count as a large
// one. With tolerance 2, 0x10 against 0x12 is equal and 0x10 against 0x13 differs.
bool differs(uint32_t a, uint32_t b, int tolerance) {
    if (a == b) return false;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
        if (std::abs(ca - cb) > tolerance) return true;
    }
    return false;
}

// The stride counts bytes and may exceed width * 4, so it is applied before the cast to pixels.
const uint32_t* row(cairo_surface_t* image, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                             size_t(y) * size_t(cairo_image_surface_get_stride(image)));
}

}  // namespace

void ImageDifference::Box::add(const Box& other) {
    // An empty box must be skipped: its default corner (0, 0) would otherwise stretch the union to
    // the image's top left.
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
}

ImageDifference::ImageDifference(cairo_surface_t* a, cairo_surface_t* b, int tolerance,
                                 const std::vector<Box>& within, int block) {
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    // Rounds up, so a partial tile at the edge counts: a width of 20 gives 3 columns.
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    tiles_.resize(size_t(columns_) * size_t(rows_));
    block = std::max(block, 1);
    // How many pixels in a row, up to this one, differ in each column.
    std::vector<int> down(static_cast<size_t>(width));
    for (Box box : within.empty() ? std::vector<Box>{{0, 0, width, height}} : within) {
        // Clamping keeps the reads inside the image; a box wholly outside it becomes empty and is
        // skipped.
        box.x0 = std::clamp(box.x0, 0, width), box.x1 = std::clamp(box.x1, 0, width);
        box.y0 = std::clamp(box.y0, 0, height), box.y1 = std::clamp(box.y1, 0, height);
        if (box.empty()) continue;
        // Runs start afresh in each box, so a square counts only when it lies wholly inside one
        // box.
        std::fill(down.begin(), down.end(), 0);
        for (int y = box.y0; y < box.y1; ++y) {
            const uint32_t* pa = row(a, y);
            const uint32_t* pb = row(b, y);
            if (std::memcmp(pa + box.x0, pb + box.x0, size_t(box.x1 - box.x0) * 4) == 0) {
                // An equal row ends the runs in its columns, just as comparing its pixels singly
                // would.
                std::fill(down.begin() + box.x0, down.begin() + box.x1, 0);
                continue;
            }
            int across = 0;  // columns side by side, up to this one, with block pixels down
            for (int x = box.x0; x < box.x1; ++x) {
                down[size_t(x)] = differs(pa[x], pb[x], tolerance) ? down[size_t(x)] + 1 : 0;
                across = down[size_t(x)] >= block ? across + 1 : 0;
                if (across < block) continue;
                // (x, y) is the square's bottom right pixel. With block 2, a hit at (5, 3) gives
                // left 4, top 2 and the box 4, 2 to 6, 4.
                const int left = x - block + 1, top = y - block + 1;
                add(left, top, {left, top, x + 1, y + 1}, row(a, top)[left], row(b, top)[left]);
            }
        }
    }
}

void ImageDifference::add(int x, int y, const Box& pixels, uint32_t first, uint32_t second) {
    Tile& tile = tiles_[size_t(y / kTile) * size_t(columns_) + size_t(x / kTile)];
    tile.box.add(pixels);
    // A y below 0 marks a tile without a pixel yet. The order is compared because several boxes
    // may reach one tile in any sequence.
    if (tile.y < 0 || y < tile.y || (y == tile.y && x < tile.x)) {
        tile.x = x, tile.y = y, tile.first = first, tile.second = second;
    }
}

// Breadth-first search over marked tiles. Closeness is judged by tile, not by pixel: differences
// at x 0 and 15 fall in neighbouring tiles and merge, while those at 7 and 16 have a tile between
// them.
std::optional<ImageDifference::Found> ImageDifference::first() const {
    const auto start = std::find_if(tiles_.begin(), tiles_.end(), [](const Tile& t) { return !t.box.empty(); });
    if (start == tiles_.end()) return std::nullopt;
    std::vector<bool> seen(tiles_.size());
    std::deque<size_t> next{size_t(start - tiles_.begin())};
    seen[next.front()] = true;
    Found found;
    found.x = start->x, found.y = start->y, found.first = start->first, found.second = start->second;
    while (!next.empty()) {
        const size_t index = next.front();
        next.pop_front();
        const Tile& tile = tiles_[index];
        found.box.add(tile.box);
        // The starting tile need not hold the earliest pixel: one at (8, 2) in the next tile
        // precedes one at (0, 5) in the first.
        if (tile.y < found.y || (tile.y == found.y && tile.x < found.x)) {
            found.x = tile.x, found.y = tile.y, found.first = tile.first, found.second = tile.second;
        }
        const int column = int(index % size_t(columns_)), row = int(index / size_t(columns_));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx, r = row + dy;
                if (c < 0 || r < 0 || c >= columns_ || r >= rows_) continue;
                const size_t neighbour = size_t(r) * size_t(columns_) + size_t(c);
                if (seen[neighbour] || tiles_[neighbour].box.empty()) continue;
                // Marked when queued, not when taken out, so that no tile enters the queue twice.
                seen[neighbour] = true;
                next.push_back(neighbour);
            }
        }
    }
    return found;
}

}  // namespace gfx

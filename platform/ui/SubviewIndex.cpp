/*
 * Answers which subviews may paint in an area by filing their painting reaches in a uniform grid.
 * A look-up first lays out the grid if the subview list has changed, then files again the entries
 * marked since the last look-up, and last collects candidates from wide_ and the cells under the
 * area, testing each reach exactly. An entry's position is its index in the subview list; the
 * other lists refer to entries by it, so sorted positions give back-to-front order. Views are held
 * as raw pointers, so subviewsChanged has to be called after a change to the list and before the
 * next look-up.
 */
#include "platform/ui/SubviewIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"

namespace ui {
namespace {

// A subview whose reach spans more cells than this is listed apart.
constexpr int64_t kMaxCellsPerEntry = 16;
// Cells per subview at most, so that the grid stays as small as the list.
constexpr double kCellsPerSubview = 2;
// Wider or taller than this (in points), a reach counts as without bounds.
constexpr double kHuge = 1e6;

}  // namespace

// Only marks the entry; its reach and cells stay as they were until find files it again. Before
// the grid is built there is nothing to mark, since build reads every reach afresh.
void SubviewIndex::reachChanged(const View* subview) {
    if (!built_) return;
    auto it = positions_.find(subview);
    if (it == positions_.end()) return;
    Entry& entry = entries_[it->second];
    // Several changes between two look-ups queue the position once.
    if (entry.stale) return;
    entry.stale = true;
    stale_.push_back(it->second);
}

void SubviewIndex::find(const std::vector<std::shared_ptr<View>>& subviews, const Rect& area,
                        std::vector<View*>& out) {
    if (!built_) build(subviews);
    for (const uint32_t position : stale_) {
        // The removal has to come first: it finds the old listings through the cell range and the
        // wide flag, which insert overwrites.
        remove(position);
        Entry& entry = entries_[position];
        entry.stale = false;
        entry.reach = entry.view->paintingReach();
        insert(position);
    }
    stale_.clear();
    if (area.isEmpty()) return;
    ++lookUp_;
    std::vector<uint32_t> found;
    auto take = [&](uint32_t position) {
        Entry& entry = entries_[position];
        // A reach that spans several cells turns up once in each; the stamp lets only the first of
        // them through, so out gets no duplicates. Stamps start at 0 and lookUp_ is raised before
        // use, so a new entry counts as not yet seen.
        if (entry.seen == lookUp_) return;
        entry.seen = lookUp_;
        if (entry.reach.intersects(area)) found.push_back(position);
    };
    for (const uint32_t position : wide_) take(position);
    // Without a grid, wide_ already holds each entry with a non-empty reach, and column and row
    // cannot clamp to zero columns.
    if (columns_ == 0) return finish(found, out);
    const int32_t c0 = column(area.minX()), c1 = column(area.maxX());
    const int32_t r0 = row(area.minY()), r1 = row(area.maxY());
    for (int32_t r = r0; r <= r1; ++r) {
        for (int32_t c = c0; c <= c1; ++c) {
            for (const uint32_t position : cells_[size_t(r) * size_t(columns_) + size_t(c)]) take(position);
        }
    }
    finish(found, out);
}

void SubviewIndex::finish(std::vector<uint32_t>& found, std::vector<View*>& out) const {
    std::sort(found.begin(), found.end());
    for (const uint32_t position : found) out.push_back(entries_[position].view);
}

void SubviewIndex::build(const std::vector<std::shared_ptr<View>>& subviews) {
    built_ = true;
    entries_.clear();
    positions_.clear();
    stale_.clear();
    wide_.clear();
    cells_.clear();
    entries_.reserve(subviews.size());
    positions_.reserve(subviews.size());
    // Cells of the subviews' mean size, over the area they all reach.
    extent_ = {};
    double widths = 0, heights = 0;
    size_t reaching = 0;
    for (const auto& sub : subviews) {
        positions_[sub.get()] = uint32_t(entries_.size());
        Entry entry{sub.get(), sub->paintingReach()};
        // A reach of a huge size (a view far larger than the screen) is listed apart
        // and lays out no cells.
        if (!entry.reach.isEmpty() && entry.reach.width() < kHuge && entry.reach.height() < kHuge) {
            extent_ = extent_.unionWith(entry.reach);
            widths += entry.reach.width();
            heights += entry.reach.height();
            ++reaching;
        }
        entries_.push_back(entry);
    }
    columns_ = rows_ = 0;
    // No reach of ordinary size to measure cells by: columns_ stays 0, which makes insert put what
    // is not empty into wide_.
    if (reaching == 0) {
        for (uint32_t position = 0; position < entries_.size(); ++position) insert(position);
        return;
    }
    cellWidth_ = std::max(widths / double(reaching), 1.0);
    cellHeight_ = std::max(heights / double(reaching), 1.0);
    const double most = kCellsPerSubview * double(subviews.size());
    const double cells = std::ceil(extent_.width() / cellWidth_) * std::ceil(extent_.height() / cellHeight_);
    // For 100 subviews at most about 200 cells are wanted. If the mean size gives 800, grow is
    // sqrt(800 / 200) = 2, and doubling both sides leaves about a quarter of the cells.
    if (cells > most) {
        const double grow = std::sqrt(cells / most);
        cellWidth_ *= grow;
        cellHeight_ *= grow;
    }
    columns_ = std::max(1, int32_t(std::ceil(extent_.width() / cellWidth_)));
    rows_ = std::max(1, int32_t(std::ceil(extent_.height() / cellHeight_)));
    cells_.resize(size_t(columns_) * size_t(rows_));
    for (uint32_t position = 0; position < entries_.size(); ++position) insert(position);
}

int32_t SubviewIndex::column(double x) const {
    // Reaches and look-up areas are clamped alike, so those beyond the same edge still meet in the
    // outer cells. With 3 columns of width 10 from x = 0, x = 30 gives 3 and becomes 2, and x = -5
    // gives -1 and becomes 0.
    return std::clamp(int32_t(std::floor((x - extent_.minX()) / cellWidth_)), 0, columns_ - 1);
}

int32_t SubviewIndex::row(double y) const {
    return std::clamp(int32_t(std::floor((y - extent_.minY()) / cellHeight_)), 0, rows_ - 1);
}

void SubviewIndex::insert(uint32_t position) {
    Entry& entry = entries_[position];
    entry.wide = false;
    // An end before the start is an empty range: an empty reach is listed nowhere, and the loops
    // in remove do nothing for it.
    entry.col1 = entry.row1 = -1;
    if (entry.reach.isEmpty()) return;
    if (columns_ == 0) {
        entry.wide = true;
        wide_.push_back(position);
        return;
    }
    entry.col0 = column(entry.reach.minX()), entry.col1 = column(entry.reach.maxX());
    entry.row0 = row(entry.reach.minY()), entry.row1 = row(entry.reach.maxY());
    // A reach over 4 by 4 cells (16) is still listed in each of them; one over 17 by 1 goes to
    // wide_, which bounds the work of filing and removing it.
    if (int64_t(entry.col1 - entry.col0 + 1) * int64_t(entry.row1 - entry.row0 + 1) > kMaxCellsPerEntry) {
        entry.wide = true;
        wide_.push_back(position);
        return;
    }
    for (int32_t r = entry.row0; r <= entry.row1; ++r) {
        for (int32_t c = entry.col0; c <= entry.col1; ++c) {
            cells_[size_t(r) * size_t(columns_) + size_t(c)].push_back(position);
        }
    }
}

void SubviewIndex::remove(uint32_t position) {
    const Entry& entry = entries_[position];
    auto drop = [position](std::vector<uint32_t>& list) {
        list.erase(std::remove(list.begin(), list.end(), position), list.end());
    };
    if (entry.wide) {
        drop(wide_);
        return;
    }
    for (int32_t r = entry.row0; r <= entry.row1; ++r) {
        for (int32_t c = entry.col0; c <= entry.col1; ++c) drop(cells_[size_t(r) * size_t(columns_) + size_t(c)]);
    }
}

}  // namespace ui

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

class View;

// Finds the subviews of a view with very many of them that may paint in an area,
// without looking at the others: a grid of cells over their painting reaches
// (View::paintingReach, in the view's bounds coordinates), each cell listing the
// subviews whose reach meets it; a reach that spans very many cells is listed apart
// and always looked at. The grid is laid out anew when the subviews change (added,
// removed or reordered); a subview whose reach changed moves to its new cells at the
// next look-up. Owned by the view; main thread.
class SubviewIndex {
public:
    // The view's subviews were added, removed or reordered.
    void subviewsChanged() { built_ = false; }
    // The painting reach of subview changed.
    void reachChanged(const View* subview);
    // The subviews, back to front, whose painting reach meets area; subviews is the
    // view's list.
    void find(const std::vector<std::shared_ptr<View>>& subviews, const Rect& area, std::vector<View*>& out);

private:
    struct Entry {
        View* view;
        Rect reach;
        // The cells it is listed in (columns and rows, inclusive), unless it is wide.
        int32_t col0 = 0, row0 = 0, col1 = -1, row1 = -1;
        bool wide = false;
        bool stale = false;
        uint32_t seen = 0;  // the last look-up that found it
    };

    void build(const std::vector<std::shared_ptr<View>>& subviews);
    void insert(uint32_t position);
    void remove(uint32_t position);
    // Puts the subviews at the positions found into out, back to front.
    void finish(std::vector<uint32_t>& found, std::vector<View*>& out) const;
    int32_t column(double x) const;
    int32_t row(double y) const;

    bool built_ = false;
    std::vector<Entry> entries_;  // in the order of the subviews
    std::unordered_map<const View*, uint32_t> positions_;
    std::vector<uint32_t> stale_;
    std::vector<std::vector<uint32_t>> cells_;  // row by row
    std::vector<uint32_t> wide_;
    Rect extent_;  // the area the grid covers; the outer cells also hold what lies beyond
    double cellWidth_ = 1, cellHeight_ = 1;
    int32_t columns_ = 0, rows_ = 0;
    uint32_t lookUp_ = 0;
};

}  // namespace ui

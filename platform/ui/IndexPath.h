#pragma once

#include <compare>

namespace ui {

// The place of a row (tables) or an item (collections) in a list: its section and
// its index within the section. Index paths order by section, then by row.
struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath forRow(long row, long section = 0) { return {section, row}; }
    static IndexPath forItem(long item, long section = 0) { return {section, item}; }
    long item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace ui

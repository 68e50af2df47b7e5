/*
 * Turns a collection's counts and item sizes into a list of frames in prepareLayout and answers
 * frame queries from that list. Setters only mark the layout stale and request a layout pass, so
 * queries give the old frames until the collection prepares it again. The list is filled by
 * section and then by item, and the binary search in frameForItemAtIndexPath depends on that
 * order.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"

namespace ui {
namespace {

// Slack for rounding, so that items which fill a line exactly do not wrap because their sum comes
// out a hair too long.
constexpr double kEpsilon = 1e-9;

// Turns negative, infinite and NaN lengths into 0, so that one bad item size cannot spoil the
// positions of all that follow.
double nonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

void CollectionViewFlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(EdgeInsets insets) {
    sectionInset_ = insets;
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

std::shared_ptr<CollectionView> CollectionViewFlowLayout::collectionView() const {
    return std::static_pointer_cast<CollectionView>(collectionView_.lock());
}

void CollectionViewFlowLayout::invalidateLayout() {
    valid_ = false;
    // Before the first prepareLayout no collection is known, and only the flag changes.
    if (auto view = collectionView_.lock()) view->setNeedsLayout();
}

void CollectionViewFlowLayout::prepareLayout(CollectionView& collectionView) {
    collectionView_ = collectionView.weak_from_this();
    items_.clear();
    const bool vertical = scrollDirection_ == ScrollDirection::Vertical;
    // "Along" runs along a line, "across" from line to line (the scroll axis).
    auto along = [vertical](Size s) { return vertical ? s.width : s.height; };
    auto across = [vertical](Size s) { return vertical ? s.height : s.width; };
    const Size bounds = collectionView.bounds().size;
    const auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(collectionView.ScrollView::delegate());

    double cursor = 0;
    for (long section = 0; section < collectionView.numberOfSections(); ++section) {
        const long count = collectionView.numberOfItemsInSection(section);
        // An empty section takes no room at all: its insets are skipped too.
        if (count == 0) continue;
        const EdgeInsets inset = flow ? flow->insetForSectionAtIndex(collectionView, *this, section) : sectionInset_;
        const double lineSpacing =
            flow ? flow->minimumLineSpacingForSectionAtIndex(collectionView, *this, section) : minimumLineSpacing_;
        const double itemSpacing =
            flow ? flow->minimumInteritemSpacingForSectionAtIndex(collectionView, *this, section) : minimumInteritemSpacing_;
        const double lineStart = vertical ? inset.left : inset.top;
        const double lineLength =
            vertical ? bounds.width - inset.left - inset.right : bounds.height - inset.top - inset.bottom;
        std::vector<Size> sizes;
        for (long item = 0; item < count; ++item) {
            const Size s = flow ? flow->sizeForItemAtIndexPath(collectionView, *this, IndexPath::forItem(item, section))
                                : itemSize_;
            sizes.push_back({nonNegative(s.width), nonNegative(s.height)});
        }

        cursor += vertical ? inset.top : inset.left;
        for (long first = 0; first < count;) {
            long end = first + 1;
            double used = along(sizes[size_t(first)]);
            // In a line of 350 with items of 100 and spacing 10, the length used grows 100, 210,
            // 320; a fourth item would need 430, so the line ends at three. The first item is
            // taken untested, so an item longer than the line still gets one and the outer loop
            // moves on.
            while (end < count && used + itemSpacing + along(sizes[size_t(end)]) <= lineLength + kEpsilon) {
                used += itemSpacing + along(sizes[size_t(end)]);
                ++end;
            }
            double thickness = 0, itemsLength = 0;
            for (long i = first; i < end; ++i) {
                thickness = std::max(thickness, across(sizes[size_t(i)]));
                itemsLength += along(sizes[size_t(i)]);
            }
            const long n = end - first;
            // The three items above leave 50 free, so the gap is 25 and they start at 0, 125 and
            // 250. A section's last line is spread the same way: two such items would start at 0
            // and 250.
            const double gap = n > 1 ? (lineLength - itemsLength) / double(n - 1) : 0;
            // An item alone is centred; the maximum keeps one that is too long at the line's start
            // instead of before it.
            double position = n > 1 ? 0 : std::max(0.0, (lineLength - itemsLength) / 2);
            for (long i = first; i < end; ++i) {
                const Size s = sizes[size_t(i)];
                const double a = lineStart + position;
                const double c = cursor + (thickness - across(s)) / 2;
                items_.emplace_back(IndexPath::forItem(i, section),
                                    vertical ? Rect(a, c, s.width, s.height) : Rect(c, a, s.width, s.height));
                position += along(s) + gap;
            }
            cursor += thickness;
            first = end;
            // Spacing goes between lines only: two rows of 50 with spacing 10 take 110, to which
            // the section's insets are added.
            if (first < count) cursor += lineSpacing;
        }
        cursor += vertical ? inset.bottom : inset.right;
    }
    // Across the scroll axis the content is just as large as the bounds, even if an item is
    // larger.
    contentSize_ = vertical ? Size{bounds.width, cursor} : Size{cursor, bounds.height};
    valid_ = true;
}

std::optional<Rect> CollectionViewFlowLayout::frameForItemAtIndexPath(const IndexPath& indexPath) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), indexPath,
                               [](const auto& entry, const IndexPath& key) { return entry.first < key; });
    // lower_bound gives the first entry not before the key, which may be a later item, hence the
    // equality test.
    if (it == items_.end() || it->first != indexPath) return std::nullopt;
    return it->second;
}

std::vector<std::pair<IndexPath, Rect>> CollectionViewFlowLayout::itemsInRect(const Rect& rect) const {
    std::vector<std::pair<IndexPath, Rect>> out;
    for (const auto& entry : items_) {
        if (entry.second.intersects(rect)) out.push_back(entry);
    }
    return out;
}

}  // namespace ui

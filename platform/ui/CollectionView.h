#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ListView.h"

namespace ui {

class CollectionViewDelegate;

// A scrolling grid of items in sections, placed by a flow layout. Only the items in
// view have cells: the collection asks its data source for an item's cell as the
// item comes into view and sends cells that leave the view back to the reuse pool
// of their identifier, from which dequeueReusableCell hands them out again.
//
// Loading follows ListView's rule: the data source is read on the first layout
// pass or query, and again on the first of those after the data source or delegate
// changes; reloadData() reloads at once. Scrolling, resizing and layout changes lay
// out the items in view at once (layout changes at the next layout pass or query).
//
// Selection is single: selectItemAtIndexPath and deselectItemAtIndexPath change it
// without telling the delegate; a tap on an item deselects the previous one
// (didDeselectItemAtIndexPath) and selects the tapped one (didSelectItemAtIndexPath,
// also when it was selected already). reloadData() clears the selection.
class CollectionView : public ListView {
public:
    // Where scrollToItemAtIndexPath brings an item: one vertical and one
    // horizontal position may be combined; none leaves that axis alone.
    enum ScrollPosition : unsigned {
        kScrollPositionNone = 0,
        kScrollPositionTop = 1 << 0,
        kScrollPositionCenteredVertically = 1 << 1,
        kScrollPositionBottom = 1 << 2,
        kScrollPositionLeft = 1 << 3,
        kScrollPositionCenteredHorizontally = 1 << 4,
        kScrollPositionRight = 1 << 5,
    };
    // Makes a new cell with the frame of the item it is first made for.
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const Rect& frame)>;

    CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);

    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    void registerClass(CellFactory factory, const std::string& reuseIdentifier);
    template <typename Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass([](const Rect& frame) { return std::make_shared<Cell>(frame); }, reuseIdentifier);
    }
    // An idle cell of reuseIdentifier (after its prepareForReuse) or a new one from
    // the registered factory, sized to the item. An identifier nobody registered is
    // a programming error: it is logged and a plain cell comes back.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                            const IndexPath& indexPath);

    long numberOfItemsInSection(long section) { return numberOfItems(section); }
    // The cell of an item in view, else nullptr.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
    // The cells in view, in index-path order.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;

    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void selectItemAtIndexPath(const IndexPath& indexPath, bool animated, unsigned scrollPosition);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    // Brings the item to the position, clamped to the content and its insets.
    void scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned scrollPosition, bool animated);

protected:
    long numberOfSectionsInDataSource() override;
    long numberOfItemsInDataSource(long section) override;
    void countsDidLoad() override;
    std::vector<std::pair<IndexPath, Rect>> placeContent() override;
    std::shared_ptr<ReusableCell> cellFromDataSource(const IndexPath& indexPath) override;
    void setCellSelected(ReusableCell& cell, bool selected, bool animated) override;
    void didDeselect(const IndexPath& indexPath) override;
    void didSelect(const IndexPath& indexPath) override;

private:
    void updateIfNeeded();

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    Size laidOutSize_;  // the size the layout was prepared for
};

}  // namespace ui

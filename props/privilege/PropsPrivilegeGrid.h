#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/Geometry.h"
#include "props/core/Items.h"

namespace ui {
class CollectionView;
}

// The reward grid of a privilege tier: a vertical grid of VZPrivilegeChildCell
// items without spacing, scroll indicators or background, in the landscape page or,
// with the portrait layout of its items, in the portrait tier cell. Its items take
// no taps. Main queue only.
class PropsPrivilegeGrid : public ui::CollectionViewDataSource {
public:
    // frame and itemSize in points.
    static std::shared_ptr<PropsPrivilegeGrid> make(ui::Rect frame, ui::Size itemSize, bool portrait);

    // Shows the items (the tier's items, copied).
    void bind(const std::vector<Items>& items);

    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::vector<Items>& dataArrM() const { return dataArrM_; }

    long numberOfItemsInSection(ui::CollectionView&, long) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;

private:
    PropsPrivilegeGrid(ui::Rect frame, ui::Size itemSize, bool portrait);

    bool portrait_;
    std::vector<Items> dataArrM_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionViewController.h"
#include "props/screens/PropsMenu.h"

// A portrait props menu: one horizontal strip of items above the page pane (item
// size in portrait design points, 2 points between items), red dots from the
// server's red list (PropsMenu). A tap scrolls the item to the strip's centre as
// far as the content allows, selects it and hands its entry to the container, also
// when it was selected already (the container loads that page again). The
// selection after a bind does not scroll. The collection is made with a zero frame;
// the container places it. Main queue only.
class PropsPortraitMenu : public ui::CollectionViewController, public PropsMenu {
public:
    void viewDidLoad() override;
    long numberOfItemsInSection(ui::CollectionView&, long) override { return static_cast<long>(menuArray().size()); }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

protected:
    // itemSize in portrait design points; the items are cells of the registered
    // factory (PropsMenuItemCell) under cellName.
    PropsPortraitMenu(ui::Size itemSize, std::string cellName, ui::CollectionView::CellFactory factory);

    std::weak_ptr<PropsMenu> weakMenu() override;
    void reloadRows() override;
    void selectRowQuietly(long row) override;

private:
    std::string cellName_;
    ui::CollectionView::CellFactory factory_;
};

/*
 * Shows a prize by passing the whole item to an item button, and builds the grids that hold such
 * cells. A grid's data source has to dequeue with kReuseIdentifier, under which grid registers the
 * class, and then call binModel.
 */
#include "props/screens/VZJHTurnTableGiftCell.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/VZJHPropsButton.h"

VZJHTurnTableGiftCell::VZJHTurnTableGiftCell(ui::Rect frame) : ui::CollectionViewCell(frame) {
    cellBtn_ = std::make_shared<VZJHPropsButton>();
    cellBtn_->setFrame(ui::DesignScale::L({0, 0, 56, 65}));
    contentView()->addSubview(cellBtn_);
}

void VZJHTurnTableGiftCell::binModel(const Items& item) { cellBtn_->setModel(item); }

// Takes frame and itemSize in points as given, without scaling them; the caller scales and
// supplies the data source.
std::shared_ptr<ui::CollectionView> VZJHTurnTableGiftCell::grid(const ui::Rect& frame, ui::Size itemSize) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setItemSize(itemSize);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    auto grid = std::make_shared<ui::CollectionView>(frame, layout);
    grid->setShowsHorizontalScrollIndicator(false);
    grid->setShowsVerticalScrollIndicator(false);
    grid->setBackgroundColor(ui::Color::clear());
    grid->registerClass<VZJHTurnTableGiftCell>(kReuseIdentifier);
    return grid;
}

/*
 * Runs a menu as a horizontal strip of cells, one per entry. The collection asks for cells by
 * index path, and each is filled from the entry at that row; a tap goes the other way, from the
 * row to its entry and on through handOn. Rows, entries and the selected row live in the PropsMenu
 * base, which calls back here to reload or select.
 */
#include "props/screens/PropsPortraitMenu.h"

#include "platform/ui/DesignScale.h"
#include "props/screens/PropsMenuItemCell.h"

namespace {

std::shared_ptr<ui::CollectionViewFlowLayout> stripLayout(ui::Size itemSize) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setItemSize({ui::DesignScale::P(itemSize.width), ui::DesignScale::P(itemSize.height)});
    // Plain points, unlike the item size above, which is scaled from design points.
    layout->setMinimumLineSpacing(2);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset({});
    return layout;
}

}  // namespace

PropsPortraitMenu::PropsPortraitMenu(ui::Size itemSize, std::string cellName, ui::CollectionView::CellFactory factory)
    : CollectionViewController(stripLayout(itemSize)), cellName_(std::move(cellName)), factory_(std::move(factory)) {}

std::weak_ptr<PropsMenu> PropsPortraitMenu::weakMenu() {
    // PropsMenu is a second base, so the owning pointer is cast across to it. The result is empty
    // while no shared_ptr owns the controller, as in its constructor.
    return std::dynamic_pointer_cast<PropsMenu>(weak_from_this().lock());
}

void PropsPortraitMenu::reloadRows() { collectionView()->reloadData(); }

void PropsPortraitMenu::selectRowQuietly(long row) {
    collectionView()->selectItemAtIndexPath(ui::IndexPath::forItem(row), false,
                                            ui::CollectionView::kScrollPositionNone);
}

void PropsPortraitMenu::viewDidLoad() {
    ui::CollectionViewController::viewDidLoad();
    auto strip = collectionView();
    strip->setFrame({});
    strip->setBackgroundColor(ui::Color::clear());
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    // The cell class must be registered under cellName_ before the first dequeue by that name.
    strip->registerClass(factory_, cellName_);
}

std::shared_ptr<ui::CollectionViewCell> PropsPortraitMenu::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                  const ui::IndexPath& indexPath) {
    auto item = collectionView.dequeueReusableCell(cellName_, indexPath);
    auto cell = std::dynamic_pointer_cast<PropsMenuItemCell>(item);
    auto entry = entryAt(indexPath.item());
    // A cell of another class, or a row without an entry, is returned unbound, since the
    // collection still needs a cell for it.
    if (!cell || !entry) return item;
    cell->setListArray(listArray());
    cell->bindDta(*entry, indexPath);
    return cell;
}

void PropsPortraitMenu::didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
    auto entry = entryAt(indexPath.item());
    if (!entry) return;
    refreshRedList();
    collectionView.scrollToItemAtIndexPath(indexPath, ui::CollectionView::kScrollPositionCenteredHorizontally, true);
    // The row is recorded before the entry is handed on, so the new selection already stands when
    // handOn runs.
    setSelectedRow(indexPath.item());
    handOn(entry, indexPath.item());
}

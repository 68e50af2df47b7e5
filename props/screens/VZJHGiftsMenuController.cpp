/*
 * Turns taps on the left menu into an expanded or collapsed entry for the container. A user's tap
 * and the selection scheduled by bindMeniWithArray1 both run through tapRow, so they leave the
 * same state behind. The expansion flag belongs to the selected row alone, which is why it is
 * worked out against the old selection before the new one is set.
 */
#include "props/screens/VZJHGiftsMenuController.h"

#include "platform/ui/DesignScale.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/VZJHGiftMenuCell.h"

namespace {

constexpr char kCellName[] = "VZJHGiftMenuCell";

}  // namespace

void VZJHGiftsMenuController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    isExpand_ = false;
    auto table = tableView();
    PropsPlainTable::style(*table);
    table->setEstimatedRowHeight(ui::DesignScale::L(kRowHeight));
    table->registerClass<VZJHGiftMenuCell>(kCellName);
}

void VZJHGiftsMenuController::bindMeniWithArray1(Menus menus, long index) {
    // The cast relies on the base class calling the block with the menu that scheduled it, which
    // is this controller.
    bindAndSchedule(std::move(menus), index, [](PropsMenu& menu, const Menus&, long row) {
        static_cast<VZJHGiftsMenuController&>(menu).tapRow(row);
    });
}

std::shared_ptr<ui::TableViewCell> VZJHGiftsMenuController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
    auto row = tableView.dequeueReusableCell(kCellName, indexPath);
    auto cell = std::dynamic_pointer_cast<VZJHGiftMenuCell>(row);
    auto entry = entryAt(indexPath.row);
    if (!cell || !entry) return row;
    // The red list goes in before the bind, which reads it to show or hide the dot.
    cell->setListArray(listArray());
    cell->bindDta(*entry, indexPath);
    return cell;
}

double VZJHGiftsMenuController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::DesignScale::L(kRowHeight);
}

void VZJHGiftsMenuController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    tapRow(indexPath.row);
}

void VZJHGiftsMenuController::tapRow(long row) {
    auto entry = entryAt(row);
    if (!entry) return;
    refreshRedList();
    // Compared with the selection before this tap. From nothing selected, tapping row 2 three
    // times gives expanded, collapsed, expanded; tapping row 0 then gives expanded again.
    const bool sameRow = selectedIndexPath() && selectedIndexPath()->row == row;
    isExpand_ = sameRow ? !isExpand_ : true;
    if (isExpand_) {
        // The row in the coordinates of the view that holds the table (the container).
        auto table = tableView();
        const ui::Rect rect = table->rectForRowAtIndexPath(ui::IndexPath::forRow(row));
        entry->touchRect = table->convertRectToView(rect, table->superview().get());
    }
    // State and rectangle are written before handOn, because the container places the sub-menu
    // from them. A collapsing tap leaves the earlier touchRect in the entry.
    entry->isExpand = isExpand_;
    handOn(entry, row);
    setSelectedRow(row);
}

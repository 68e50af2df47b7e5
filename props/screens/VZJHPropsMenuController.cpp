/*
 * Feeds the menu table with tab cells and turns a tap into a selection. Cells take the red list
 * and their entry when the table asks for them; a tap refreshes the red list, moves the selection,
 * reloads the row left behind and hands the entry on.
 */
#include "props/screens/VZJHPropsMenuController.h"

#include "platform/ui/DesignScale.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/VZJHPropsMenuCell.h"

namespace {

constexpr char kCellName[] = "VZJHPropsMenuCell";

}  // namespace

void VZJHPropsMenuController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    auto table = tableView();
    PropsPlainTable::style(*table);
    table->setEstimatedRowHeight(ui::DesignScale::L(kRowHeight));
    table->registerClass<VZJHPropsMenuCell>(kCellName);
}

std::shared_ptr<ui::TableViewCell> VZJHPropsMenuController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
    auto row = tableView.dequeueReusableCell(kCellName, indexPath);
    auto cell = std::dynamic_pointer_cast<VZJHPropsMenuCell>(row);
    auto entry = entryAt(indexPath.row);
    // A row of another class or without an entry goes back unbound, since the table still needs a
    // cell.
    if (!cell || !entry) return row;
    cell->setListArray(listArray());
    cell->bindDta(*entry, indexPath);
    return cell;
}

double VZJHPropsMenuController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::DesignScale::L(kRowHeight);
}

void VZJHPropsMenuController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto entry = entryAt(indexPath.row);
    if (!entry) return;
    refreshRedList();
    // Copied before setSelectedRow replaces the selection; read afterwards, it would already be
    // the new row.
    const std::optional<ui::IndexPath> previous = selectedIndexPath();
    setSelectedRow(indexPath.row);
    // Going from row 2 to row 4 reloads row 2. Tapping row 2 again reloads nothing but still hands
    // the entry on, and a former row without an entry is skipped.
    if (previous && previous->row != indexPath.row && entryAt(previous->row)) {
        tableView.reloadRowsAtIndexPaths({*previous});
    }
    handOn(entry, indexPath.row);
}

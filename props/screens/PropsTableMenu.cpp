/*
 * Carries out PropsMenu's row operations on the table; quiet selection neither animates nor
 * scrolls, and weakMenu() is empty without a shared owner.
 */
#include "props/screens/PropsTableMenu.h"

#include "platform/ui/TableView.h"

std::weak_ptr<PropsMenu> PropsTableMenu::weakMenu() {
    return std::dynamic_pointer_cast<PropsMenu>(weak_from_this().lock());
}

void PropsTableMenu::reloadRows() { tableView()->reloadData(); }

void PropsTableMenu::selectRowQuietly(long row) {
    tableView()->selectRowAtIndexPath(ui::IndexPath::forRow(row), false, ui::TableView::ScrollPosition::None);
}

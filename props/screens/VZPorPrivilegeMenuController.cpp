/*
 * Feeds the tier list from one of two page models, chosen by type_. A setter stores its model, and
 * selectAfterBind queues a reload and a selection on the main queue; the table then asks back for
 * the row count and the cells, which come from the model that type_ names. A tap goes the other
 * way, from the table to the page's block. The type has to be set before the queued step runs, or
 * the list counts no rows and nothing is selected.
 */
#include "props/screens/VZPorPrivilegeMenuController.h"

#include <string>

#include "platform/base/Dispatch.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/PropsTierCells.h"
#include "props/screens/VZPorPrivilegeMenuCell.h"

namespace {

constexpr char kCellName[] = "VZPorPrivilegeMenuCell";

// The rows of a page model; empty when it has none.
template <typename Model>
long rowCount(const std::shared_ptr<const Model>& model) {
    // The model, its menu_info and its list may each be missing. cellForRowAtIndexPath relies on
    // the 0 returned then, as it dereferences all three.
    if (!model || !model->menu_info || !model->menu_info->list) return 0;
    return static_cast<long>(model->menu_info->list->size());
}

}  // namespace

void VZPorPrivilegeMenuController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    auto table = tableView();
    PropsPlainTable::style(*table);
    table->setRowHeight(ui::DesignScale::P(kRowHeight));
    table->setEstimatedRowHeight(ui::DesignScale::P(kRowHeight));
    table->registerClass<VZPorPrivilegeMenuCell>(kCellName);
}

void VZPorPrivilegeMenuController::setPropsModel(std::shared_ptr<const VZJHPropsModel> model, long index) {
    propsmodel_ = std::move(model);
    // Counts the stored member, because model has been moved from.
    selectAfterBind(index, rowCount(propsmodel_));
}

void VZPorPrivilegeMenuController::setTotalChargeModel(std::shared_ptr<const VZTotalChargeModel> model, long index) {
    tcmodel_ = std::move(model);
    selectAfterBind(index, rowCount(tcmodel_));
}

void VZPorPrivilegeMenuController::selectAfterBind(long index, long count) {
    if (count == 0) return;
    // With a count of 4, index 2 keeps row 2, while -1 and 4 both become row 0.
    const ui::IndexPath path = ui::IndexPath::forRow(index >= 0 && index < count ? index : 0);
    auto self = std::static_pointer_cast<VZPorPrivilegeMenuController>(shared_from_this());
    // The block owns the controller until it has run. The row is fixed now, but the table reads
    // the model only when the block runs, so a second bind made in the meantime is what the reload
    // shows.
    base::Dispatch::main().async([self, path] {
        auto table = self->tableView();
        table->reloadData();
        // The selection moves only to a row the list shows (its type may list
        // other rows than the model just bound).
        if (path.row >= table->numberOfRowsInSection(0)) return;
        table->selectRowAtIndexPath(path, false, ui::TableView::ScrollPosition::Top);
        // Selecting from code does not pass through didSelectRowAtIndexPath, so the path is
        // recorded here as well.
        self->selectedIndexPath_ = path;
    });
}

long VZPorPrivilegeMenuController::numberOfRowsInSection(ui::TableView&, long) {
    if (PropsTierCells::isPrivilegeMenu(type_)) return rowCount(propsmodel_);
    if (type_ == 6) return rowCount(tcmodel_);
    return 0;
}

std::shared_ptr<ui::TableViewCell> VZPorPrivilegeMenuController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto row = tableView.dequeueReusableCell(kCellName, indexPath);
    auto cell = std::dynamic_pointer_cast<VZPorPrivilegeMenuCell>(row);
    // A row outside the current model is returned unbound. Past this check the count is above 0,
    // which proves that type_ is a privilege menu or 6 and that the model, its menu_info and its
    // list exist for the branch below.
    if (!cell || indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(tableView, 0)) return row;
    const auto index = static_cast<size_t>(indexPath.row);
    const std::string menuId = std::to_string(type_);
    if (PropsTierCells::isPrivilegeMenu(type_)) {
        cell->binData((*propsmodel_->menu_info->list)[index], menuId);
    } else {
        cell->binData((*tcmodel_->menu_info->list)[index], menuId);
    }
    return cell;
}

double VZPorPrivilegeMenuController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::DesignScale::P(kRowHeight);
}

void VZPorPrivilegeMenuController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Stored before the block runs, so a page that reads selectedIndexPath from inside it sees the
    // new tier.
    selectedIndexPath_ = indexPath;
    if (selectBlock_) selectBlock_(indexPath.row);
}

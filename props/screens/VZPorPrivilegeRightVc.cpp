/*
 * Shows one tier of a page model in the table's single row. A bind picks the model member by type,
 * keeps the tier index and reloads; cellForRowAtIndexPath then dequeues the cell of that kind and
 * fills it from the stored state. Setting the user info does not reload the row, so it has to come
 * before the bind that should show it.
 */
#include "props/screens/VZPorPrivilegeRightVc.h"

#include "platform/ui/DesignScale.h"
#include "props/screens/PropsPlainTable.h"

namespace {

// The number of rows of a page model.
template <typename Model>
long rowCount(const Model* model) {
    if (!model || !model->menu_info || !model->menu_info->list) return 0;
    return static_cast<long>(model->menu_info->list->size());
}

}  // namespace

// Only a reference is kept, so tierCells has to outlive the pane.
VZPorPrivilegeRightVc::VZPorPrivilegeRightVc(const PropsTierCells& tierCells) : tierCells_(tierCells) {}

void VZPorPrivilegeRightVc::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    auto table = tableView();
    PropsPlainTable::style(*table);
    table->setRowHeight(ui::DesignScale::P(kRowHeight));
    table->setEstimatedRowHeight(ui::DesignScale::P(kRowHeight));
    // Both kinds are registered up front, because a later bind may switch the type and the row is
    // then dequeued under the other name.
    for (const PropsTierCells::Page* page : {&tierCells_.privilege(), &tierCells_.totalCharge()}) {
        table->registerClass(page->factory, page->name);
    }
}

void VZPorPrivilegeRightVc::bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long type,
                                                   long index) {
    long count = 0;
    if (PropsTierCells::isPrivilegeMenu(type)) {
        // A model of the wrong kind casts to null, which counts as no rows. The member of the
        // other kind keeps its old model, but the row does not use it while type_ names this kind.
        propsmodel_ = std::dynamic_pointer_cast<const VZJHPropsModel>(model);
        count = rowCount(propsmodel_.get());
    } else {
        tcmodel_ = std::dynamic_pointer_cast<const VZTotalChargeModel>(model);
        count = rowCount(tcmodel_.get());
    }
    type_ = type;
    // With 3 tiers, index 2 stays and 3 becomes 0. Without rows the result is also 0, so the tier
    // cell can be given index 0 with a null or empty model.
    currentindex_ = index >= 0 && index < count ? index : 0;
    tableView()->reloadData();
}

std::shared_ptr<ui::TableViewCell> VZPorPrivilegeRightVc::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
    auto row = tableView.dequeueReusableCell(tierCells_.forType(type_).name, indexPath);
    auto cell = std::dynamic_pointer_cast<PropsTierCell>(row);
    if (!cell) return row;
    // The role goes in first, so the cell has been given it by the time the model arrives.
    cell->setUserInfo(userInfo_);
    const bool privilege = PropsTierCells::isPrivilegeMenu(type_);
    cell->bindViewWithPropsModel(privilege ? std::shared_ptr<const PropsPageHeader>(propsmodel_)
                                           : std::shared_ptr<const PropsPageHeader>(tcmodel_),
                                 currentindex_);
    // The cell belongs to the pane's table, so a strong capture could keep the pane alive through
    // its own cell. The pane's block is looked up when an event fires: replacing it needs no
    // reload, and events that come after the pane is gone are dropped.
    auto weakSelf = std::weak_ptr<const VZPorPrivilegeRightVc>(
        std::static_pointer_cast<const VZPorPrivilegeRightVc>(shared_from_this()));
    cell->setEventHandlerBlock([weakSelf](long code, const std::any& datum) {
        auto self = weakSelf.lock();
        if (self && self->eventHandlerBlock_) self->eventHandlerBlock_(code, datum);
    });
    return cell;
}

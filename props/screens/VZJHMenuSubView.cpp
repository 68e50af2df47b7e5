/*
 * Shows the sub-rows of one menu and reports taps on them by row number. A new model is stored at
 * once, but the reload and the selection wait for the main queue, so selectedIndexPath() keeps its
 * former value until then. Only a tap runs the select block; the selection made for a new model
 * does not.
 */
#include "props/screens/VZJHMenuSubView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/VZJHMenuSubViewCell.h"

namespace {

constexpr char kCellName[] = "VZJHMenuSubViewCell";

}  // namespace

// Use this rather than the constructor: the view can be handed out as its own data source and
// delegate only once a shared_ptr owns it.
std::shared_ptr<VZJHMenuSubView> VZJHMenuSubView::make(ui::Rect frame) {
    auto view = std::make_shared<VZJHMenuSubView>(frame);
    view->setDataSource(view);
    view->setDelegate(view);
    return view;
}

VZJHMenuSubView::VZJHMenuSubView(ui::Rect frame) : TableView(frame) {
    PropsPlainTable::style(*this);
    setEstimatedRowHeight(ui::DesignScale::L(kRowHeight));
    registerClass<VZJHMenuSubViewCell>(kCellName);
}

// Returns a copy, empty before the first model, so the table then has no rows.
std::vector<List> VZJHMenuSubView::rows() const {
    return menuInfo_.list.value_or(std::vector<List>{});
}

void VZJHMenuSubView::setMenuInfoModel(const Menu_Info& menuInfo, std::shared_ptr<VZJHMenuItem> item, long index) {
    if (!menuInfo.list || menuInfo.list->empty()) return;
    menuInfo_ = menuInfo;
    item_ = std::move(item);
    const long count = static_cast<long>(menuInfo.list->size());
    // With 3 sub-rows, index 2 stays 2, while 3 and -1 both become 0. The early return above
    // guarantees that row 0 exists.
    const ui::IndexPath path = ui::IndexPath::forRow(index >= 0 && index < count ? index : 0);
    auto self = std::static_pointer_cast<VZJHMenuSubView>(shared_from_this());
    // The captured self keeps the view alive until the block has run. Reloading comes first, so
    // that the path is selected among the new rows.
    base::Dispatch::main().async([self, path] {
        self->reloadData();
        self->selectRowAtIndexPath(path, false, ScrollPosition::Top);
        self->selectedIndexPath_ = path;
    });
}

long VZJHMenuSubView::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(rows().size());
}

std::shared_ptr<ui::TableViewCell> VZJHMenuSubView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    auto row = tableView.dequeueReusableCell(kCellName, indexPath);
    auto cell = std::dynamic_pointer_cast<VZJHMenuSubViewCell>(row);
    const std::vector<List> list = rows();
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(list.size())) return row;
    cell->binData(list[indexPath.row], item_ ? item_->menu_id.value_or("") : "");
    return cell;
}

double VZJHMenuSubView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::DesignScale::L(kRowHeight);
}

void VZJHMenuSubView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Stored before the block runs, so a container that asks for selectedIndexPath() inside it
    // gets the tapped row.
    selectedIndexPath_ = indexPath;
    if (selectBlock_) selectBlock_(indexPath.row);
}

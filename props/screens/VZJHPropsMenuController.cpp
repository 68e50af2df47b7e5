#include "props/screens/VZJHPropsMenuController.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/VZJHPropsMenuCell.h"

namespace {

constexpr char kCellName[] = "VZJHPropsMenuCell";

}  // namespace

const std::shared_ptr<VZJHPropsGiftsViewModel>& VZJHPropsMenuController::viewModel() {
    if (!viewModel_) viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
    return viewModel_;
}

std::weak_ptr<VZJHPropsMenuController> VZJHPropsMenuController::weakSelf() {
    return std::static_pointer_cast<VZJHPropsMenuController>(shared_from_this());
}

void VZJHPropsMenuController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    auto table = tableView();
    table->setBackgroundColor(ui::Color::clear());
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->setBounces(false);
    table->setContentInsetAdjustmentBehavior(ui::ScrollView::ContentInsetAdjustmentBehavior::Never);
    table->setEstimatedRowHeight(ui::DesignScale::L(kRowHeight));
    table->registerClass<VZJHPropsMenuCell>(kCellName);
}

void VZJHPropsMenuController::bindMeniWithArray(std::vector<std::shared_ptr<VZJHMenuItem>> menus, long index) {
    menuArray_ = menus;
    if (!menus.empty()) {
        const long row = index >= 0 && index < static_cast<long>(menus.size()) ? index : 0;
        base::Dispatch::main().async([weak = weakSelf(), menus = std::move(menus), row] {
            auto self = weak.lock();
            if (!self) return;
            auto table = self->tableView();
            table->reloadData();
            const ui::IndexPath path = ui::IndexPath::forRow(row);
            table->selectRowAtIndexPath(path, false, ui::TableView::ScrollPosition::None);
            if (self->cellMenuSelectedBlock_) self->cellMenuSelectedBlock_(menus[row], row);
            self->selectedIndexPath_ = path;
        });
    }
    refreshRedList();
}

void VZJHPropsMenuController::refreshRedList() {
    viewModel()->getBootRedlistStatusWithInfoModel(
        userInfo_,
        [weak = weakSelf()](const std::optional<std::vector<VZRedlistItem>>& list) {
            auto self = weak.lock();
            if (!self) return;
            self->listArray_ = list.value_or(std::vector<VZRedlistItem>{});
            self->tableView()->reloadData();
            self->selectAgain();
        },
        nullptr);
}

void VZJHPropsMenuController::selectAgain() {
    if (!selectedIndexPath_ || selectedIndexPath_->row >= static_cast<long>(menuArray_.size())) return;
    tableView()->selectRowAtIndexPath(*selectedIndexPath_, false, ui::TableView::ScrollPosition::None);
}

std::shared_ptr<ui::TableViewCell> VZJHPropsMenuController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
    auto row = tableView.dequeueReusableCell(kCellName, indexPath);
    auto cell = std::dynamic_pointer_cast<VZJHPropsMenuCell>(row);
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(menuArray_.size())) return row;
    cell->setListArray(listArray_);
    cell->bindDta(*menuArray_[indexPath.row], indexPath);
    return cell;
}

double VZJHPropsMenuController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::DesignScale::L(kRowHeight);
}

void VZJHPropsMenuController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(menuArray_.size())) return;
    refreshRedList();
    const std::optional<ui::IndexPath> previous = selectedIndexPath_;
    selectedIndexPath_ = indexPath;
    if (previous && previous->row != indexPath.row && previous->row < static_cast<long>(menuArray_.size())) {
        tableView.reloadRowsAtIndexPaths({*previous});
    }
    if (cellMenuSelectedBlock_) cellMenuSelectedBlock_(menuArray_[indexPath.row], indexPath.row);
}

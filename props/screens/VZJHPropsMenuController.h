#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableViewController.h"
#include "props/core/VZJHMenuItem.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/core/VZRedlistItem.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The left menu of the landscape mall: one row per menu entry, the selected one
// drawn as the open tab, red dots from the server's red list ("/boot/redlist",
// fetched on every bind and every tap). It never loads page data: the chosen entry
// goes to the container through cellMenuSelectedBlock. Main queue only.
class VZJHPropsMenuController : public ui::TableViewController {
public:
    using MenuSelectedBlock = std::function<void(const std::shared_ptr<VZJHMenuItem>& item, long index)>;

    static constexpr double kRowHeight = 52;  // design points

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void setCellMenuSelectedBlock(MenuSelectedBlock block) { cellMenuSelectedBlock_ = std::move(block); }

    // Shows the entries and, on the main queue after the caller's own steps,
    // selects the entry at index (an index out of range selects the first) and
    // hands it to the block; an empty list selects nothing. Fetches the red list.
    void bindMeniWithArray(std::vector<std::shared_ptr<VZJHMenuItem>> menus, long index);
    // Fetches the red list; a good reply replaces the dots, any other keeps them.
    void refreshRedList();

    const std::vector<std::shared_ptr<VZJHMenuItem>>& menuArray() const { return menuArray_; }
    const std::vector<VZRedlistItem>& listArray() const { return listArray_; }
    const std::optional<ui::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
    const std::shared_ptr<VZJHPropsGiftsViewModel>& viewModel();

    void viewDidLoad() override;
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(menuArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    std::weak_ptr<VZJHPropsMenuController> weakSelf();
    void selectAgain();

    VZJSuperRoleModel userInfo_;
    MenuSelectedBlock cellMenuSelectedBlock_;
    std::vector<std::shared_ptr<VZJHMenuItem>> menuArray_;
    std::vector<VZRedlistItem> listArray_;
    std::optional<ui::IndexPath> selectedIndexPath_;
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
};

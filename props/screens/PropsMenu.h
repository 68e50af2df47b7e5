#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "props/core/VZJHMenuItem.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/core/VZRedlistItem.h"
#include "sdkkit/VZJSuperRoleModel.h"

// What every props screen menu does alike, landscape list or portrait strip: it
// keeps the container's menu entries, selects one after a bind and hands it to the
// container through cellMenuSelectedBlock, and shows red dots from the server's red
// list ("/boot/redlist", fetched on every bind and every tap). A menu never loads
// page data. The list itself (a table or a collection) is the subclass's: it
// reloads its rows and selects one quietly. Every index handed in is checked: one
// out of range selects the first entry. Main queue only.
class PropsMenu {
public:
    using MenuSelectedBlock = std::function<void(const std::shared_ptr<VZJHMenuItem>& item, long index)>;
    using Menus = std::vector<std::shared_ptr<VZJHMenuItem>>;

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void setCellMenuSelectedBlock(MenuSelectedBlock block) { cellMenuSelectedBlock_ = std::move(block); }

    // Shows the entries and, on the main queue after the caller's own steps,
    // selects the entry at index (without scrolling) and hands it to the block; an
    // empty list selects nothing. Fetches the red list at once.
    void bindMeniWithArray(Menus menus, long index);
    // Fetches the red list; a good reply to the latest fetch replaces the dots and
    // selects the selected row again, any other keeps them.
    void refreshRedList();

    const Menus& menuArray() const { return menuArray_; }
    const std::vector<VZRedlistItem>& listArray() const { return listArray_; }
    const std::optional<ui::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
    const std::shared_ptr<VZJHPropsGiftsViewModel>& viewModel();

    // Whether the red list marks the menu: the last entry for it decides.
    static bool showsRedDot(const std::vector<VZRedlistItem>& list, const std::optional<std::string>& menuId);

protected:
    // What runs once the scheduled selection of a bind has reloaded and selected
    // the row: the menu, the bound entries and the row.
    using AfterSelection = std::function<void(PropsMenu& menu, const Menus& menus, long row)>;

    PropsMenu() = default;
    virtual ~PropsMenu() = default;
    PropsMenu(const PropsMenu&) = delete;
    PropsMenu& operator=(const PropsMenu&) = delete;

    // The list's own steps.
    virtual std::weak_ptr<PropsMenu> weakMenu() = 0;
    virtual void reloadRows() = 0;
    // Selects the row without animation, without scrolling and without a tap's steps.
    virtual void selectRowQuietly(long row) = 0;

    // Stores the entries and, when there are any, schedules on the main queue:
    // reload, select the row at index (checked) quietly, then after(). Fetches the
    // red list at once.
    void bindAndSchedule(Menus menus, long index, AfterSelection after);
    // The entry of a row; nullptr for a row out of range.
    std::shared_ptr<VZJHMenuItem> entryAt(long row) const;
    // Hands the entry of the row to the container's block, when one is set.
    void handOn(const std::shared_ptr<VZJHMenuItem>& item, long row) const;
    void setSelectedRow(long row) { selectedIndexPath_ = ui::IndexPath::forRow(row); }

private:
    VZJSuperRoleModel userInfo_;
    MenuSelectedBlock cellMenuSelectedBlock_;
    Menus menuArray_;
    std::vector<VZRedlistItem> listArray_;
    unsigned redListsAsked_ = 0;
    std::optional<ui::IndexPath> selectedIndexPath_;
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
};

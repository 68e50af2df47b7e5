#pragma once

#include <memory>

#include "props/screens/PropsTableMenu.h"

// The left menu of the landscape gift-pack and discount screens: one row per menu
// entry, red dots from the server's red list (PropsMenu). The menus with sub-rows
// ("3", "4", "5", "9") expand: a tap on another row expands it, a tap on the
// selected row toggles it. The menu writes the state into the tapped entry
// (isExpand, and while expanded touchRect, the row's frame in the view that holds
// the menu's table), then hands the entry to the container, which shows or hides
// the sub-menu under the row. Main queue only.
class VZJHGiftsMenuController : public PropsTableMenu {
public:
    static constexpr double kRowHeight = 40;  // design points

    // As bindMeniWithArray, but the scheduled selection runs a tap's steps on the
    // row, expansion included (the gift screen opening at a menu).
    void bindMeniWithArray1(Menus menus, long index);

    // Whether the selected row is expanded; false once the view has loaded.
    bool isExpand() const { return isExpand_; }

    void viewDidLoad() override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    // A tap's steps on the row: red list, expansion, the entry's state, the
    // container's block, the selection. Nothing for a row out of range.
    void tapRow(long row);

    bool isExpand_ = false;
};

#pragma once

#include <memory>

#include "props/screens/PropsTableMenu.h"

// The left menu of the landscape mall: one row per menu entry, the selected one
// drawn as the open tab, red dots from the server's red list (PropsMenu). A tap
// selects the row and hands its entry to the container. Main queue only.
class VZJHPropsMenuController : public PropsTableMenu {
public:
    static constexpr double kRowHeight = 52;  // design points

    void viewDidLoad() override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};

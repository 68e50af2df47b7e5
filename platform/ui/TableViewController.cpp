/*
 * Makes a table its view, with the controller itself as data source and delegate.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<TableView> TableViewController::tableView() {
    // Called for its side effect: it loads the view, and loadView creates tableView_.
    view();
    return tableView_;
}

void TableViewController::loadView() {
    tableView_ = std::make_shared<TableView>(Screen::bounds());
    if (auto self = weak_from_this().lock()) {
        tableView_->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(self));
        tableView_->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(self));
    }
    setView(tableView_);
}

}  // namespace ui

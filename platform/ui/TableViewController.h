#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {

// A controller whose view is a table, made on first use of view() (or of
// tableView()), with this controller as its data source and delegate. A subclass
// gives the rows; this one has none.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    // The table; loads the view.
    std::shared_ptr<TableView> tableView();

    void loadView() override;

    long numberOfRowsInSection(TableView&, long) override { return 0; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override { return nullptr; }

private:
    std::shared_ptr<TableView> tableView_;
};

}  // namespace ui

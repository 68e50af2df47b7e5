#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

// Where a table gets its rows. The table asks for the cells of the rows in view
// only, and again for rows that come into view as it scrolls.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual long numberOfSectionsInTableView(TableView&) { return 1; }
    virtual long numberOfRowsInSection(TableView& tableView, long section) = 0;
    // Usually a cell from tableView.dequeueReusableCell(identifier, indexPath).
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
};

}  // namespace ui

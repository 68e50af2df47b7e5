#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableView.h"

namespace ui {

// What a table tells its delegate, and the row heights it asks for. Every method
// is optional; the scroll callbacks come from ScrollViewDelegate.
class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    // The table's rowHeight unless overridden.
    virtual double heightForRowAtIndexPath(TableView& tableView, const IndexPath&) { return tableView.rowHeight(); }
    // A user tap selected the row (programmatic selection is not reported).
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    // A user tap on another row deselected this one; reported before didSelect.
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
};

}  // namespace ui

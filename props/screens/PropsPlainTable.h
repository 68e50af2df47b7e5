#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TableView.h"

namespace ui {
class View;
}  // namespace ui

// The look every props list shares: a clear table without separator lines, scroll
// indicator or bounce, whose content insets never follow the safe area. Free
// functions; main queue.
namespace PropsPlainTable {

void style(ui::TableView& table);

// A plain list of rows of one height and one cell class (made by factory, reused
// by rowName) at frame in parent, its rows given by dataSource.
std::shared_ptr<ui::TableView> addList(ui::View& parent, const ui::Rect& frame, double rowHeight,
                                       const ui::TableView::CellFactory& factory, const std::string& rowName,
                                       std::weak_ptr<ui::TableViewDataSource> dataSource);

}  // namespace PropsPlainTable

#pragma once

namespace ui {
class TableView;
}  // namespace ui

// The look every props list shares: a clear table without separator lines, scroll
// indicator or bounce, whose content insets never follow the safe area. Free
// functions; main queue.
namespace PropsPlainTable {

void style(ui::TableView& table);

}  // namespace PropsPlainTable

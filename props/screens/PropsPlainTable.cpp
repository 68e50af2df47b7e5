/*
 * Gives props tables their common look and builds plain lists on it: addList styles a new table,
 * sets its row height, cell class and data source, and then adds it to the parent.
 */
#include "props/screens/PropsPlainTable.h"

#include "platform/ui/TableView.h"

namespace PropsPlainTable {

void style(ui::TableView& table) {
    table.setBackgroundColor(ui::Color::clear());
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.setShowsVerticalScrollIndicator(false);
    table.setBounces(false);
    table.setContentInsetAdjustmentBehavior(ui::ScrollView::ContentInsetAdjustmentBehavior::Never);
}

std::shared_ptr<ui::TableView> addList(ui::View& parent, const ui::Rect& frame, double rowHeight,
                                       const ui::TableView::CellFactory& factory, const std::string& rowName,
                                       std::weak_ptr<ui::TableViewDataSource> dataSource) {
    auto table = std::make_shared<ui::TableView>(frame);
    style(*table);
    table->setRowHeight(rowHeight);
    table->setEstimatedRowHeight(rowHeight);
    table->registerClass(factory, rowName);
    // The table is handed a weak pointer, so the caller must keep the data source alive as long as
    // the list should show rows.
    table->setDataSource(std::move(dataSource));
    parent.addSubview(table);
    return table;
}

}  // namespace PropsPlainTable

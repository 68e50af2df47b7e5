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

}  // namespace PropsPlainTable

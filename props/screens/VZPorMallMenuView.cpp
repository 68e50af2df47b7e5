/*
 * Gives the shared portrait menu its item size, the cell's reuse name and a factory for new cells.
 */
#include "props/screens/VZPorMallMenuView.h"

#include "props/screens/VZPorMallMenuCell.h"

VZPorMallMenuView::VZPorMallMenuView()
    : PropsPortraitMenu(kItemSize, "VZPorMallMenuCell",
                        [](const ui::Rect& frame) { return std::make_shared<VZPorMallMenuCell>(frame); }) {}

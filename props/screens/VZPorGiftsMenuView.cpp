/*
 * Gives the shared portrait menu its item size, reuse name and cell factory.
 */
#include "props/screens/VZPorGiftsMenuView.h"

#include "props/screens/VZPorGiftMenuCell.h"

VZPorGiftsMenuView::VZPorGiftsMenuView()
    : PropsPortraitMenu(kItemSize, "VZPorGiftMenuCell",
                        [](const ui::Rect& frame) { return std::make_shared<VZPorGiftMenuCell>(frame); }) {}

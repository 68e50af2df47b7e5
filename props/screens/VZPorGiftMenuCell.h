#pragma once

#include "props/screens/PropsMenuItemCell.h"

// An item of the portrait gift and discount menus, 55 x 36: the day-welfare menu's
// ("9") name at 11, the others at 12; discount menus ("2", "4" to "7", "18") in
// blue tabs, the others in brown ones.
class VZPorGiftMenuCell : public PropsMenuItemCell {
public:
    explicit VZPorGiftMenuCell(ui::Rect frame = {});

    void bindDta(const VZJHMenuItem& item, const ui::IndexPath& indexPath) override;

protected:
    void applyLook(bool selected) override;
};

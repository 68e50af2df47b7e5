#pragma once

#include "props/screens/PropsMenuItemCell.h"

// An item of the portrait mall menu, 96 x 41: selected, the tab is open and the
// name larger, 2 points higher.
class VZPorMallMenuCell : public PropsMenuItemCell {
public:
    explicit VZPorMallMenuCell(ui::Rect frame = {});

protected:
    void applyLook(bool selected) override;
};

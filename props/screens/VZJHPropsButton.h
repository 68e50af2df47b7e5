#pragma once

#include <optional>

#include "props/core/Items.h"
#include "props/screens/PropsItemButton.h"

// The general item button of the pop-ups and page rows, in both orientations:
// the icon on "time_ptopsbg" 40 design points square, the count badge in its lower
// right corner, the name under it and a masking image that the host shows over
// items already taken (the button itself never changes it after drawIt).
class VZJHPropsButton : public PropsItemButton {
public:
    explicit VZJHPropsButton(ui::Rect frame = {});

    // Binds the item, laid out for the status-bar orientation now.
    void setModel(const Items& item);
    // Binds the item with the portrait layout of the portrait page rows.
    void bindModel(const Items& item);
    // The item last bound; empty before the first.
    const std::optional<Items>& model() const { return model_; }

private:
    void drawIt();

    std::optional<Items> model_;
};

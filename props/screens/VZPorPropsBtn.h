#pragma once

#include <optional>

#include "props/core/Items.h"
#include "props/screens/PropsItemButton.h"

// The portrait item button of the resource cabinet: the icon filling its
// "bg_propsicon" frame of 46 design points, a dark count badge and the name under
// it, always at the portrait scale; no masking.
class VZPorPropsBtn : public PropsItemButton {
public:
    explicit VZPorPropsBtn(ui::Rect frame = {});

    void setModel(const Items& item);
    // The item last bound; empty before the first.
    const std::optional<Items>& model() const { return model_; }

private:
    void drawIt();

    std::optional<Items> model_;
};

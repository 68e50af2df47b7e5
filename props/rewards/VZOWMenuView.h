#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Label;
}

// A column of the online-time welfare header: a white 2-point margin at its left
// edge and the centred caption beside it, in the font of the status-bar
// orientation. Main queue only.
class VZOWMenuView : public ui::View {
public:
    explicit VZOWMenuView(ui::Rect frame = {});

    const std::shared_ptr<ui::View>& marginBg() const { return marginBg_; }
    const std::shared_ptr<ui::Label>& menuLabel() const { return menuLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> marginBg_;
    std::shared_ptr<ui::Label> menuLabel_;
};

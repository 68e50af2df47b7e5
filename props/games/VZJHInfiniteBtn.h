#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace ui {
class Label;
}

// An amount button of the infinite-recharge wheel: its picture with the amount
// ("%@元") in white under the middle, laid out for the status-bar orientation at
// creation. Main queue only.
class VZJHInfiniteBtn : public ui::Button {
public:
    explicit VZJHInfiniteBtn(ui::Rect frame = {});

    const std::shared_ptr<ui::Label>& name() const { return name_; }

private:
    std::shared_ptr<ui::Label> name_;
};

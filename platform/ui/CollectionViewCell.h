#pragma once

#include "platform/ui/ReusableCell.h"

namespace ui {

// An item of a collection. Its subviews go into contentView(), which fills the
// cell. Selection has no look of its own: subclasses override setSelected (calling
// this one keeps isSelected() right).
class CollectionViewCell : public ReusableCell {
public:
    explicit CollectionViewCell(Rect frame = {}) : ReusableCell(frame) {}

    virtual void setSelected(bool selected) { setSelectedState(selected); }
};

}  // namespace ui

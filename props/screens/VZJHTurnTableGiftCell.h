#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "props/core/Items.h"

namespace ui {
class CollectionView;
}
class VZJHPropsButton;

// One prize of a prize grid: an item button of 56 x 65 landscape design points in
// the cell's top left corner (in both orientations).
class VZJHTurnTableGiftCell : public ui::CollectionViewCell {
public:
    static constexpr char kReuseIdentifier[] = "VZJHTurnTableGiftCell";

    explicit VZJHTurnTableGiftCell(ui::Rect frame = {});

    // A clear grid of these cells, itemSize each without spacing and without scroll
    // indicators, as the prize pop-ups show them.
    static std::shared_ptr<ui::CollectionView> grid(const ui::Rect& frame, ui::Size itemSize);

    void binModel(const Items& item);
    const std::shared_ptr<VZJHPropsButton>& cellBtn() const { return cellBtn_; }

private:
    std::shared_ptr<VZJHPropsButton> cellBtn_;
};

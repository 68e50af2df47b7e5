#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "props/core/Items.h"

namespace ui {
class ImageView;
class Label;
class TextView;
}  // namespace ui

// One reward of a privilege tier's grid: the item frame with the name on top, the
// icon on its background with the count, and the description below. Built in the
// landscape layout (112 x 140 design points); binType(1) switches it to the
// portrait one (130 x 154) that the portrait tier cell uses. Takes no taps of its
// own. Main queue only.
class VZPrivilegeChildCell : public ui::CollectionViewCell {
public:
    static constexpr char kReuseIdentifier[] = "VZPrivilegeChildCell";

    explicit VZPrivilegeChildCell(ui::Rect frame = {});

    // The item's icon address, name, amount ("%ld") and description.
    void binData(const Items& item);
    // 1: the portrait layout and fonts; any other value changes nothing.
    void binType(long type);

    const std::shared_ptr<ui::ImageView>& backImg() const { return backImg_; }
    const std::shared_ptr<ui::ImageView>& iconBg() const { return iconBg_; }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<ui::Label>& name() const { return name_; }
    const std::shared_ptr<ui::Label>& num() const { return num_; }
    const std::shared_ptr<ui::TextView>& giftContent() const { return giftContent_; }

private:
    // Places the views in the orientation's design points and fonts.
    void setupChilds(bool landscape);

    std::shared_ptr<ui::ImageView> backImg_;
    std::shared_ptr<ui::ImageView> iconBg_;
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::Label> num_;
    std::shared_ptr<ui::TextView> giftContent_;
};

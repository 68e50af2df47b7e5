#pragma once

#include <memory>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "props/core/VZJHMenuItem.h"
#include "props/core/VZRedlistItem.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the landscape gift and discount menus: the tab image, the menu name (the
// menus that open a sub-menu, "3", "4", "5" and "9", followed by a down arrow) and
// the red dot (hintImage) when the red list marks the menu. Discount menus ("2",
// "4" to "7", "18") are drawn in blue, the others in brown; selected, the tab is
// open and the name centred at full size.
class VZJHGiftMenuCell : public ui::TableViewCell {
public:
    explicit VZJHGiftMenuCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setListArray(std::vector<VZRedlistItem> list) { listArray_ = std::move(list); }
    void bindDta(const VZJHMenuItem& item, const ui::IndexPath& indexPath);
    void setSelected(bool selected, bool animated) override;

    const VZJHMenuItem& itemCell() const { return itemCell_; }
    const std::shared_ptr<ui::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<ui::Label>& menuLabel() const { return menuLabel_; }
    const std::shared_ptr<ui::ImageView>& hintImage() const { return hintImage_; }

protected:
    void setupCell() override;

private:
    // The label's place while the row is not selected: 5 points in, 91 wide.
    static ui::Rect unselectedLabelFrame();

    VZJHMenuItem itemCell_;
    std::vector<VZRedlistItem> listArray_;
    std::shared_ptr<ui::ImageView> bgImage_;
    std::shared_ptr<ui::Label> menuLabel_;
    std::shared_ptr<ui::ImageView> hintImage_;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Color.h"
#include "platform/ui/IndexPath.h"
#include "props/core/VZJHMenuItem.h"
#include "props/core/VZRedlistItem.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// An item of a portrait props menu strip: the tab image, the menu name and the red
// dot (hintImage) when the red list marks the menu. The two menus' items differ in
// geometry and look only, which each kind gives: its frames and font at creation,
// and its look for the selected state (applyLook), applied on every change of it.
class PropsMenuItemCell : public ui::CollectionViewCell {
public:
    // Frames in portrait design points, the label's font and colour at creation.
    struct Design {
        ui::Rect bgImage;
        ui::Rect menuLabel;
        ui::Rect hintImage;
        const char* bgImageName;  // nullptr: an empty image view
        const char* fontName;
        double fontSize;
        ui::Color textColor;
    };

    PropsMenuItemCell(ui::Rect frame, Design design);

    void setListArray(std::vector<VZRedlistItem> list) { listArray_ = std::move(list); }
    // Name and red dot of the entry.
    virtual void bindDta(const VZJHMenuItem& item, const ui::IndexPath& indexPath);
    void setSelected(bool selected) override;

    const VZJHMenuItem& itemCell() const { return itemCell_; }
    const std::shared_ptr<ui::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<ui::Label>& menuLabel() const { return menuLabel_; }
    const std::shared_ptr<ui::ImageView>& hintImage() const { return hintImage_; }

protected:
    void setupCell() override;
    virtual void applyLook(bool selected) = 0;

private:
    Design design_;
    VZJHMenuItem itemCell_;
    std::vector<VZRedlistItem> listArray_;
    std::shared_ptr<ui::ImageView> bgImage_;
    std::shared_ptr<ui::Label> menuLabel_;
    std::shared_ptr<ui::ImageView> hintImage_;
};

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

// A row of the landscape mall's menu: the tab image, the menu name and the red dot
// (hintImage) when the red list marks the menu. The rows step to the right by
// their index; selected, the tab and the name grow.
class VZJHPropsMenuCell : public ui::TableViewCell {
public:
    explicit VZJHPropsMenuCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setListArray(std::vector<VZRedlistItem> list) { listArray_ = std::move(list); }
    void bindDta(const VZJHMenuItem& item, const ui::IndexPath& indexPath);
    void setSelected(bool selected, bool animated) override;

    const std::shared_ptr<ui::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<ui::Label>& menuLabel() const { return menuLabel_; }
    const std::shared_ptr<ui::ImageView>& hintImage() const { return hintImage_; }

protected:
    void setupCell() override;

private:
    std::vector<VZRedlistItem> listArray_;
    std::shared_ptr<ui::ImageView> bgImage_;
    std::shared_ptr<ui::Label> menuLabel_;
    std::shared_ptr<ui::ImageView> hintImage_;
};

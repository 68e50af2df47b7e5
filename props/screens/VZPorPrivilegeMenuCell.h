#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "props/core/List.h"
#include "props/core/TCList.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the portrait tier list (VZPorPrivilegeMenuController): the tier's tab
// image filling the row and its caption. On the privilege menus (3, 4, 5) a tier
// not yet reached shows a lock before its title; the total-charge tabs never do.
// Selected rows take the selected tab and a dark caption, the others the
// unselected tab and a light one.
class VZPorPrivilegeMenuCell : public ui::TableViewCell {
public:
    explicit VZPorPrivilegeMenuCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // A privilege tier: its title, after a lock while the tier is not open (is_open
    // 0) on the privilege menus.
    void binData(const List& row, const std::string& menuId);
    // A total-charge tab: its title alone.
    void binData(const TCList& row, const std::string& menuId);
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

    const std::string& menu_id() const { return menuId_; }
    const std::shared_ptr<ui::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }

protected:
    void setupCell() override;

private:
    void showCaption(const std::string& title, bool locked);

    std::string menuId_;
    std::shared_ptr<ui::ImageView> bgImage_;
    std::shared_ptr<ui::Label> label_;
};

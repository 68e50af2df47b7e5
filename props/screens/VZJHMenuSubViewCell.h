#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "props/core/List.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A sub-row of the landscape gift menus' sub-menu: its tab image and title, with a
// lock before the title while the row is closed (never on the day-welfare menu).
// Its look follows the menu kind: the discount menus in blue, the others in brown.
class VZJHMenuSubViewCell : public ui::TableViewCell {
public:
    explicit VZJHMenuSubViewCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void binData(const List& row, const std::string& menuId);
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

    const std::string& menu_id() const { return menuId_; }
    const std::shared_ptr<ui::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }

protected:
    void setupCell() override;

private:
    bool isDiscountMenu() const;

    std::string menuId_;
    std::shared_ptr<ui::ImageView> bgImage_;
    std::shared_ptr<ui::Label> label_;
};

#pragma once

#include <memory>
#include <string>

#include "channel/accountcentre/JVSuCouponModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Image;
class ImageView;
class Label;
}  // namespace ui

// A voucher the player holds: value, minimum, game and expiry on a card that is
// coloured while the voucher is usable (status 1) and grey otherwise. Nib
// "JVSuMyCouponCell".
class JVSuMyCouponCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSuMyCouponCell";

    JVSuMyCouponCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // Prepares the two card images, stretchable between their ends.
    void awakeFromNib();
    void setModel(const std::shared_ptr<JVSuCouponModel>& value);
    // The list's status ("1" usable, "2" used, "0" unusable) picks the card.
    void setStatus(const std::string& value);
    void layoutSubviews() override;

    std::shared_ptr<ui::ImageView> bgPic;
    std::shared_ptr<ui::Label> moneyL;
    std::shared_ptr<ui::Label> manL;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<JVSuCouponModel> model;
    std::string status;
    std::shared_ptr<const ui::Image> firstBackground;   // used or unusable
    std::shared_ptr<const ui::Image> secondBackground;  // usable
};
